<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh" sourcelanguage="en">
<context>
    <name>Main</name>
    <message>
        <source>Titrelle needs a graphical display (X11 or Wayland); none was found.</source>
        <translation>Titrelle 需要图形显示（X11 或 Wayland），但未找到。</translation>
    </message>
    <message>
        <source>titrelle: unknown language &quot;%1&quot;; use --lang with one of: %2.</source>
        <translation>titrelle：未知语言“%1”；--lang 可用：%2。</translation>
    </message>
    <message>
        <source>titrelle: the translations of &quot;%1&quot; could not be loaded; the texts stay in the language chosen last time.</source>
        <translation>titrelle：无法加载“%1”的翻译；文字保持上次选择的语言。</translation>
    </message>
</context>
<context>
    <name>Titrelle::TMainWindow</name>
    <message>
        <source>Titrelle session (*.titrelle);;All files (*)</source>
        <translation>Titrelle 会话 (*.titrelle);;所有文件 (*)</translation>
    </message>
    <message>
        <source>Print the report</source>
        <translation>打印报告</translation>
    </message>
    <message>
        <source>Export plot</source>
        <translation>导出图形</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>宽度：</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>高度：</translation>
    </message>
    <message>
        <source>Resolution of a PNG:</source>
        <translation>PNG 分辨率：</translation>
    </message>
    <message>
        <source>Import plate</source>
        <translation>导入板</translation>
    </message>
    <message>
        <source>Plate %1</source>
        <translation>板 %1</translation>
    </message>
    <message>
        <source>none</source>
        <translation>无</translation>
    </message>
    <message>
        <source>The file is a %1 with one plate.</source>
        <translation>该文件为%1，含 1 块板。</translation>
    </message>
    <message>
        <source>The file is a %1 with %2 plates.</source>
        <translation>该文件为%1，含 %2 块板。</translation>
    </message>
    <message>
        <source>Plate:</source>
        <translation>板：</translation>
    </message>
    <message>
        <source>Read:</source>
        <translation>读数：</translation>
    </message>
    <message>
        <source>Subtract the reference read:</source>
        <translation>扣除参比读数：</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>文件(&amp;F)</translation>
    </message>
    <message>
        <source>E&amp;dit</source>
        <translation>编辑(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Assay</source>
        <translation>检测(&amp;A)</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>Recent files</source>
        <translation>最近的文件</translation>
    </message>
    <message>
        <source>New</source>
        <translation>新建</translation>
    </message>
    <message>
        <source>Open…</source>
        <translation>打开…</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Save As…</source>
        <translation>另存为…</translation>
    </message>
    <message>
        <source>Import plate…</source>
        <translation>导入板…</translation>
    </message>
    <message>
        <source>Export results as CSV…</source>
        <translation>导出结果为 CSV…</translation>
    </message>
    <message>
        <source>Export results as Excel…</source>
        <translation>导出结果为 Excel…</translation>
    </message>
    <message>
        <source>Export report as PDF…</source>
        <translation>导出报告为 PDF…</translation>
    </message>
    <message>
        <source>Export plot as SVG or PNG…</source>
        <translation>导出图形为 SVG 或 PNG…</translation>
    </message>
    <message>
        <source>Print…</source>
        <translation>打印…</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>粘贴</translation>
    </message>
    <message>
        <source>Plate layout…</source>
        <translation>板布局…</translation>
    </message>
    <message>
        <source>Results…</source>
        <translation>结果…</translation>
    </message>
    <message>
        <source>Record run in history</source>
        <translation>将批次记入运行历史</translation>
    </message>
    <message>
        <source>QC trends…</source>
        <translation>质控趋势…</translation>
    </message>
    <message>
        <source>User guide</source>
        <translation>用户指南</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>未命名</translation>
    </message>
    <message>
        <source>%1[*] - Titrelle Regression/Fitting Calculation Program - v %2</source>
        <translation>%1[*] - Titrelle 回归/拟合计算程序 - v %2</translation>
    </message>
    <message>
        <source>Titrelle - Plate layout</source>
        <translation>Titrelle - 板布局</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be opened: %2.</source>
        <translation>无法打开“%1”：%2。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be opened: %2</source>
        <translation>无法打开“%1”：%2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be opened: its sheet has %2 rows, and the window holds at most %3.</source>
        <translation>无法打开“%1”：其数据表有 %2 行，而窗口最多容纳 %3 行。</translation>
    </message>
    <message>
        <source>The session cannot be saved to &quot;%1&quot;: its sheet fills %2 rows, and a session holds at most %3, so that it opens again. Nothing was lost: the window still holds it.</source>
        <translation>会话无法保存到“%1”：其数据表占 %2 行，而会话最多容纳 %3 行，以便能再次打开。没有丢失任何内容：窗口中仍保留着它。</translation>
    </message>
    <message>
        <source>The session cannot be saved to &quot;%1&quot;: %2. Nothing was lost: the window still holds it.</source>
        <translation>会话无法保存到“%1”：%2。没有丢失任何内容：窗口中仍保留着它。</translation>
    </message>
    <message>
        <source>Save the changes to the untitled session before closing?</source>
        <translation>关闭前保存对未命名会话的更改吗？</translation>
    </message>
    <message>
        <source>Save the changes to the untitled session?</source>
        <translation>保存对未命名会话的更改吗？</translation>
    </message>
    <message>
        <source>Save the changes to %1 before closing?</source>
        <translation>关闭前保存对 %1 的更改吗？</translation>
    </message>
    <message>
        <source>Save the changes to %1?</source>
        <translation>保存对 %1 的更改吗？</translation>
    </message>
    <message>
        <source>Open session</source>
        <translation>打开会话</translation>
    </message>
    <message>
        <source>Save session as</source>
        <translation>会话另存为</translation>
    </message>
    <message>
        <source>Titrelle - Results</source>
        <translation>Titrelle - 结果</translation>
    </message>
    <message>
        <source>There is no plate yet: paste the reader values and the layout in Assay &gt; Plate layout…, or import a plate (File &gt; Import plate…).</source>
        <translation>还没有板：请在“检测 &gt; 板布局…”中粘贴酶标仪读数和板布局，或导入板（“文件 &gt; 导入板…”）。</translation>
    </message>
    <message>
        <source>The plate cannot be analysed: %1</source>
        <translation>无法分析该板：%1</translation>
    </message>
    <message>
        <source>Titrelle - Run history</source>
        <translation>Titrelle - 运行历史</translation>
    </message>
    <message>
        <source>The folder of the run history, &quot;%1&quot;, cannot be made.</source>
        <translation>无法创建运行历史的文件夹“%1”。</translation>
    </message>
    <message>
        <source>Titrelle - QC trends</source>
        <translation>Titrelle - 质控趋势</translation>
    </message>
    <message>
        <source>Export chart</source>
        <translation>导出图表</translation>
    </message>
    <message>
        <source>No run has been recorded yet: analyse a plate and choose Assay &gt; Record run in history. (The history is kept in &quot;%1&quot;.)</source>
        <translation>尚未记录任何批次：请分析一块板，然后选择“检测 &gt; 将批次记入运行历史”。（运行历史保存在“%1”中。）</translation>
    </message>
    <message>
        <source>There is no plate yet: paste the reader values into the plate first.</source>
        <translation>还没有板：请先将酶标仪读数粘贴到板中。</translation>
    </message>
    <message>
        <source>The standards cannot be used: %1</source>
        <translation>无法使用这些标准品：%1</translation>
    </message>
    <message>
        <source>Reader export (*.txt *.tsv *.csv *.xlsx);;All files (*)</source>
        <translation>酶标仪导出文件 (*.txt *.tsv *.csv *.xlsx);;所有文件 (*)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be read: %2</source>
        <translation>无法读取“%1”：%2</translation>
    </message>
    <message>
        <source>Export results</source>
        <translation>导出结果</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be written: %2.</source>
        <translation>无法写入“%1”：%2。</translation>
    </message>
    <message>
        <source>not saved yet</source>
        <translation>尚未保存</translation>
    </message>
    <message>
        <source>Export report</source>
        <translation>导出报告</translation>
    </message>
    <message>
        <source>Export results as CSV</source>
        <translation>导出结果为 CSV</translation>
    </message>
    <message>
        <source>Export results as Excel</source>
        <translation>导出结果为 Excel</translation>
    </message>
    <message>
        <source>Excel workbook (*.xlsx)</source>
        <translation>Excel 工作簿 (*.xlsx)</translation>
    </message>
    <message>
        <source>Export report as PDF</source>
        <translation>导出报告为 PDF</translation>
    </message>
    <message>
        <source>SVG drawing (*.svg);;PNG picture (*.png);;PDF (*.pdf)</source>
        <translation>SVG 矢量图 (*.svg);;PNG 图片 (*.png);;PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>打印</translation>
    </message>
    <message>
        <source>The printer could not be opened.</source>
        <translation>无法打开打印机。</translation>
    </message>
    <message>
        <source>About Titrelle</source>
        <translation>关于 Titrelle</translation>
    </message>
    <message>
        <source>Titrelle %1

Standard curves of immunoassays (ELISA): the curve, the plate, the results with their statuses, the acceptance verdict and a report.</source>
        <translation>Titrelle %1

免疫测定（ELISA）的标准曲线：曲线、微孔板、带状态的结果、接受判定和报告。</translation>
    </message>
</context>
<context>
    <name>Titrelle::TPlateWindow</name>
    <message>
        <source>Line %1, cell %2 is longer than %3 characters; no well holds such a text.</source>
        <translation>第 %1 行第 %2 个单元格超过 %3 个字符；没有哪个孔会有这样的文字。</translation>
    </message>
    <message>
        <source>The block has %1 lines and up to %2 cells in a line; a plate has at most %3 rows and %4 columns.</source>
        <translation>该数据块有 %1 行，每行最多 %2 个单元格；一块板最多 %3 行 %4 列。</translation>
    </message>
    <message>
        <source>The plate has %1 rows and %2 columns; a plate has at most %3 rows and %4 columns.</source>
        <translation>该板有 %1 行 %2 列；一块板最多 %3 行 %4 列。</translation>
    </message>
    <message>
        <source>The layout has %1 rows and %2 columns; a plate has at most %3 rows and %4 columns.</source>
        <translation>该板布局有 %1 行 %2 列；一块板最多 %3 行 %4 列。</translation>
    </message>
    <message>
        <source>The block of reader values has %1 rows and %2 columns; a plate has at most %3 rows and %4 columns.</source>
        <translation>该酶标仪读数块有 %1 行 %2 列；一块板最多 %3 行 %4 列。</translation>
    </message>
    <message>
        <source>Well %1 holds standard level %2; levels go from 1 to %3.</source>
        <translation>孔 %1 为标准品浓度水平 %2；浓度水平应为 1 到 %3。</translation>
    </message>
    <message>
        <source>Titrelle - Plate layout</source>
        <translation>Titrelle - 板布局</translation>
    </message>
    <message>
        <source>Empty plate:</source>
        <translation>空板：</translation>
    </message>
    <message>
        <source>96 wells (8 x 12)</source>
        <translation>96 孔（8 x 12）</translation>
    </message>
    <message>
        <source>384 wells (16 x 24)</source>
        <translation>384 孔（16 x 24）</translation>
    </message>
    <message>
        <source>Paste reader values</source>
        <translation>粘贴酶标仪读数</translation>
    </message>
    <message>
        <source>Paste layout</source>
        <translation>粘贴板布局</translation>
    </message>
    <message>
        <source>Selected wells</source>
        <translation>所选孔</translation>
    </message>
    <message>
        <source>Role:</source>
        <translation>类型：</translation>
    </message>
    <message>
        <source>Level / ID / name:</source>
        <translation>浓度水平 / ID / 名称：</translation>
    </message>
    <message>
        <source>Dilution factor:</source>
        <translation>稀释倍数：</translation>
    </message>
    <message>
        <source>Reason:</source>
        <translation>原因：</translation>
    </message>
    <message>
        <source>the selected wells differ</source>
        <translation>所选孔各不相同</translation>
    </message>
    <message>
        <source>level, sample ID or control</source>
        <translation>浓度水平、ID 或名称</translation>
    </message>
    <message>
        <source>Assign</source>
        <translation>指定</translation>
    </message>
    <message>
        <source>why the wells are left out</source>
        <translation>剔除这些孔的原因</translation>
    </message>
    <message>
        <source>Exclude</source>
        <translation>剔除</translation>
    </message>
    <message>
        <source>Include again</source>
        <translation>重新纳入</translation>
    </message>
    <message>
        <source>Standards</source>
        <translation>标准品</translation>
    </message>
    <message>
        <source>S1&lt;tab&gt;1000
S2&lt;tab&gt;500
...
C:HI&lt;tab&gt;400 (controls)</source>
        <translation>S1&lt;制表符&gt;1000
S2&lt;制表符&gt;500
...
C:HI&lt;制表符&gt;400（质控品）</translation>
    </message>
    <message>
        <source>step</source>
        <translation>稀释比</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>最高浓度</translation>
    </message>
    <message>
        <source>divided by</source>
        <translation>除以</translation>
    </message>
    <message>
        <source>Fill</source>
        <translation>填充</translation>
    </message>
    <message>
        <source>Subtract the blank mean</source>
        <translation>扣除空白均值</translation>
    </message>
    <message>
        <source>One sheet row per level mean</source>
        <translation>每个浓度水平的均值占数据表一行</translation>
    </message>
    <message>
        <source>Ligand-binding assay rules</source>
        <translation>配体结合分析规则</translation>
    </message>
    <message>
        <source>Simple lab rules</source>
        <translation>简单实验室规则</translation>
    </message>
    <message>
        <source>Intervals by inversion of the curve</source>
        <translation>按曲线反推求区间</translation>
    </message>
    <message>
        <source>Intervals by the delta method</source>
        <translation>按 Δ 法求区间</translation>
    </message>
    <message>
        <source>How the 95 % interval of each result is found</source>
        <translation>每个结果的 95 % 区间如何求得</translation>
    </message>
    <message>
        <source>Unweighted</source>
        <translation>不加权</translation>
    </message>
    <message>
        <source>Weights 1/y</source>
        <translation>权重 1/y</translation>
    </message>
    <message>
        <source>Weights 1/y²</source>
        <translation>权重 1/y²</translation>
    </message>
    <message>
        <source>Weights 1/x</source>
        <translation>权重 1/x</translation>
    </message>
    <message>
        <source>Weights 1/x²</source>
        <translation>权重 1/x²</translation>
    </message>
    <message>
        <source>Weights 1/y^(2θ)</source>
        <translation>权重 1/y^(2θ)</translation>
    </message>
    <message>
        <source>How the standards are weighted in the fit: by the inverse of a variance that grows with the fitted response or with the concentration</source>
        <translation>拟合中标准品如何加权：按随拟合响应值或随浓度增大的方差的倒数</translation>
    </message>
    <message>
        <source>θ estimated</source>
        <translation>θ 由估计得出</translation>
    </message>
    <message>
        <source>The exponent θ of SD ~ mean^θ (0 to 5); empty: estimated from the standards&apos; replicates</source>
        <translation>SD ~ 均值^θ 中的指数 θ（0 到 5）；留空：由标准品复孔估计</translation>
    </message>
    <message>
        <source>Hold parameters, e.g. bottom=0</source>
        <translation>固定参数，例如 bottom=0</translation>
    </message>
    <message>
        <source>Parameters held at a value during the fit: NAME=VALUE with a parameter&apos;s name as the results show it, or bottom / top of the logistic curves; separated by commas</source>
        <translation>拟合时固定于某值的参数：名称=数值，名称为结果中显示的参数名，或 Logistic 曲线的 bottom / top；以逗号分隔</translation>
    </message>
    <message>
        <source>Limit of detection from the blanks&apos; concentrations (EP17)</source>
        <translation>由空白的浓度求检测限（EP17）</translation>
    </message>
    <message>
        <source>Limit of detection: blanks&apos; mean + 3 SD</source>
        <translation>检测限：空白均值 + 3 SD</translation>
    </message>
    <message>
        <source>How the limits of blank and detection are found</source>
        <translation>空白限和检测限如何求得</translation>
    </message>
    <message>
        <source>Controls judged by their mean concentration</source>
        <translation>质控品按其均值浓度判定</translation>
    </message>
    <message>
        <source>Controls judged well by well</source>
        <translation>质控品逐孔判定</translation>
    </message>
    <message>
        <source>A control&apos;s recovery: that of its concentration from the mean of its wells, one count per control; or that of each well, one count per well</source>
        <translation>质控品的回收率：由其各孔均值求得的浓度的回收率，每个质控品计一次；或每个孔的回收率，每孔计一次</translation>
    </message>
    <message>
        <source>Use these standards</source>
        <translation>使用这些标准品</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>批次</translation>
    </message>
    <message>
        <source>Assay:</source>
        <translation>检测项目：</translation>
    </message>
    <message>
        <source>Concentration unit:</source>
        <translation>浓度单位：</translation>
    </message>
    <message>
        <source>Reagent lot:</source>
        <translation>试剂批号：</translation>
    </message>
    <message>
        <source>Analyst:</source>
        <translation>分析人员：</translation>
    </message>
    <message>
        <source>Reviewer:</source>
        <translation>审核人：</translation>
    </message>
    <message>
        <source>e.g. pg/mL</source>
        <translation>例如 pg/mL</translation>
    </message>
    <message>
        <source>unused</source>
        <translation>未使用</translation>
    </message>
    <message>
        <source>blank</source>
        <translation>空白</translation>
    </message>
    <message>
        <source>standard</source>
        <translation>标准品</translation>
    </message>
    <message>
        <source>sample</source>
        <translation>样品</translation>
    </message>
    <message>
        <source>control</source>
        <translation>质控品</translation>
    </message>
    <message>
        <source>The exponent θ of the weights, &quot;%1&quot;, is not a number from 0 to 5; leave it empty to estimate it from the standards&apos; replicates.</source>
        <translation>权重的指数 θ“%1”不是 0 到 5 之间的数；留空则由标准品复孔估计。</translation>
    </message>
    <message>
        <source>The held parameters cannot be read: %1</source>
        <translation>无法读取固定参数：%1</translation>
    </message>
    <message>
        <source>Reader values: %1</source>
        <translation>酶标仪读数：%1</translation>
    </message>
    <message>
        <source>Layout: %1</source>
        <translation>板布局：%1</translation>
    </message>
    <message>
        <source>The reader values cannot be read: %1</source>
        <translation>无法读取酶标仪读数：%1</translation>
    </message>
    <message>
        <source>The layout cannot be read: %1</source>
        <translation>无法读取板布局：%1</translation>
    </message>
    <message>
        <source>The layout has %1 rows and %2 columns, but the plate has %3 rows and %4 columns.</source>
        <translation>板布局有 %1 行 %2 列，而板有 %3 行 %4 列。</translation>
    </message>
    <message>
        <source>The layout the file carries cannot be read: %1</source>
        <translation>无法读取文件所带的板布局：%1</translation>
    </message>
    <message>
        <source>Select the wells first (click, Shift+click, Ctrl+click or Shift+arrow keys).</source>
        <translation>请先选择孔（单击、Shift+单击、Ctrl+单击或 Shift+方向键）。</translation>
    </message>
    <message>
        <source>A standard needs its level: 1, 2, 3... up to %2 (or S1, S2, ...); &quot;%1&quot; is none.</source>
        <translation>标准品需要浓度水平：1、2、3……直到 %2（或 S1、S2……）；“%1”不是浓度水平。</translation>
    </message>
    <message>
        <source>A sample needs its ID (without @ or tabs).</source>
        <translation>样品需要 ID（不含 @ 或制表符）。</translation>
    </message>
    <message>
        <source>A control needs its name (without @ or tabs).</source>
        <translation>质控品需要名称（不含 @ 或制表符）。</translation>
    </message>
    <message>
        <source>The dilution factor &quot;%1&quot; is not a positive number.</source>
        <translation>稀释倍数“%1”不是正数。</translation>
    </message>
    <message>
        <source>Give the top concentration and the dilution step as numbers.</source>
        <translation>请以数字给出最高浓度和稀释比。</translation>
    </message>
    <message>
        <source>The layout goes up to standard level %1; levels go from 1 to %2.</source>
        <translation>板布局中标准品浓度水平最高为 %1；浓度水平应为 1 到 %2。</translation>
    </message>
    <message>
        <source>%1: %2, excluded: %3, &quot;%4&quot; is not a number</source>
        <translation>%1：%2，已剔除：%3，“%4”不是数字</translation>
    </message>
    <message>
        <source>%1: %2, excluded: %3</source>
        <translation>%1：%2，已剔除：%3</translation>
    </message>
    <message>
        <source>%1: %2, &quot;%3&quot; is not a number</source>
        <translation>%1：%2，“%3”不是数字</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>No reader values yet: copy them from the reader&apos;s export and press Ctrl+V in the grid.</source>
        <translation>还没有酶标仪读数：请从酶标仪的导出文件中复制，然后在网格中按 Ctrl+V。</translation>
    </message>
    <message>
        <source>%1 x %2 plate</source>
        <translation>%1 x %2 板</translation>
    </message>
    <message>
        <source>Read from a %1</source>
        <translation>读取自%1</translation>
    </message>
    <message>
        <source>%1 well(s) with a reader word and no number</source>
        <translation>%1 个孔为酶标仪标记词而无数字</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>另有 %1 个</translation>
    </message>
    <message>
        <source>%1 well(s) hold text that is not a number: %2</source>
        <translation>%1 个孔的文字不是数字：%2</translation>
    </message>
    <message>
        <source>%1.</source>
        <translation>%1。</translation>
    </message>
    <message>
        <source>; </source>
        <translation>；</translation>
    </message>
</context>
<context>
    <name>Titrelle::TResultsWindow</name>
    <message>
        <source>Titrelle - Results</source>
        <translation>Titrelle - 结果</translation>
    </message>
    <message>
        <source>Standards</source>
        <translation>标准品</translation>
    </message>
    <message>
        <source>Samples</source>
        <translation>样品</translation>
    </message>
    <message>
        <source>Controls</source>
        <translation>质控品</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>拟合</translation>
    </message>
    <message>
        <source>the value with its status</source>
        <translation>数值及其状态</translation>
    </message>
    <message>
        <source>&lt;LLOQ / &gt;ULOQ</source>
        <translation>&lt;LLOQ / &gt;ULOQ</translation>
    </message>
    <message>
        <source>nothing</source>
        <translation>不显示</translation>
    </message>
    <message>
        <source>Out of range, show:</source>
        <translation>超出范围时显示：</translation>
    </message>
    <message>
        <source>Copy table</source>
        <translation>复制表格</translation>
    </message>
    <message>
        <source>Logarithmic concentration axis</source>
        <translation>浓度轴取对数</translation>
    </message>
    <message>
        <source>Reset zoom</source>
        <translation>复位缩放</translation>
    </message>
    <message>
        <source>Export plot…</source>
        <translation>导出图形…</translation>
    </message>
    <message>
        <source>Linear regression</source>
        <translation>直线回归</translation>
    </message>
    <message>
        <source>Quadratic curve regression</source>
        <translation>二次曲线回归</translation>
    </message>
    <message>
        <source>Cubic curve regression</source>
        <translation>三次曲线回归</translation>
    </message>
    <message>
        <source>Logit-log linear regression</source>
        <translation>Logit-log 直线回归</translation>
    </message>
    <message>
        <source>Logistic curve</source>
        <translation>Logistic 曲线</translation>
    </message>
    <message>
        <source>Four-parameter logistic curve (4PL)</source>
        <translation>四参数 Logistic 曲线（4PL）</translation>
    </message>
    <message>
        <source>Five-parameter logistic curve (5PL)</source>
        <translation>五参数 Logistic 曲线（5PL）</translation>
    </message>
    <message>
        <source>Hill curve</source>
        <translation>Hill 曲线</translation>
    </message>
    <message>
        <source>Exponential curve</source>
        <translation>指数曲线</translation>
    </message>
    <message>
        <source>Cubic spline interpolation</source>
        <translation>三次样条插值</translation>
    </message>
    <message>
        <source>PASS: the run meets every acceptance rule</source>
        <translation>通过：该批次符合全部接受规则</translation>
    </message>
    <message>
        <source>FAIL: the run does not meet the acceptance rules</source>
        <translation>不通过：该批次不符合接受规则</translation>
    </message>
    <message>
        <source>• %1</source>
        <translation>• %1</translation>
    </message>
    <message>
        <source>• %1: %2</source>
        <translation>• %1：%2</translation>
    </message>
    <message>
        <source>weighted R² %1 &amp;nbsp; (the window&apos;s r² %2) &amp;nbsp; weighted residual SD %3 &amp;nbsp; degrees of freedom %4 &amp;nbsp; %5 standards fitted</source>
        <translation>加权 R² %1 &amp;nbsp;（窗口的 r² %2）&amp;nbsp; 加权残差 SD %3 &amp;nbsp; 自由度 %4 &amp;nbsp; 拟合了 %5 个标准品</translation>
    </message>
    <message>
        <source>R² %1 &amp;nbsp; (the window&apos;s r² %2) &amp;nbsp; residual SD %3 &amp;nbsp; degrees of freedom %4 &amp;nbsp; %5 standards fitted</source>
        <translation>R² %1 &amp;nbsp;（窗口的 r² %2）&amp;nbsp; 残差 SD %3 &amp;nbsp; 自由度 %4 &amp;nbsp; 拟合了 %5 个标准品</translation>
    </message>
    <message>
        <source>; &lt;b&gt;the fit did not converge&lt;/b&gt;</source>
        <translation>；&lt;b&gt;拟合未收敛&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Plate file: %1</source>
        <translation>板文件：%1</translation>
    </message>
    <message>
        <source>Weighting: %1</source>
        <translation>加权：%1</translation>
    </message>
    <message>
        <source>Replicates: %1</source>
        <translation>复孔：%1</translation>
    </message>
    <message>
        <source>Models compared: %1</source>
        <translation>模型比较：%1</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1（%2）</translation>
    </message>
    <message>
        <source>LLOQ %1 &amp;nbsp; ULOQ %2</source>
        <translation>LLOQ %1 &amp;nbsp; ULOQ %2</translation>
    </message>
    <message>
        <source>Limit of blank: %1</source>
        <translation>空白限：%1</translation>
    </message>
    <message>
        <source>Limit of detection: %1</source>
        <translation>检测限：%1</translation>
    </message>
    <message>
        <source>Precision profile: %1, so it sets no limit</source>
        <translation>精密度曲线：%1，因此不设定界限</translation>
    </message>
    <message>
        <source>This fit gives no standard errors, so no intervals.</source>
        <translation>该拟合不给出标准误，因此没有区间。</translation>
    </message>
    <message>
        <source>Warning: %1</source>
        <translation>警告：%1</translation>
    </message>
    <message>
        <source>Note: %1</source>
        <translation>注：%1</translation>
    </message>
</context>
<context>
    <name>Titrelle::TTrendsWindow</name>
    <message>
        <source>Choose a run in the table first.</source>
        <translation>请先在表格中选择一个批次。</translation>
    </message>
    <message>
        <source>Titrelle - QC trends</source>
        <translation>Titrelle - 质控趋势</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>批次</translation>
    </message>
    <message>
        <source>Recorded (UTC)</source>
        <translation>记录时间（协调世界时）</translation>
    </message>
    <message>
        <source>Lot</source>
        <translation>批号</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>模型</translation>
    </message>
    <message>
        <source>Verdict</source>
        <translation>判定</translation>
    </message>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>Left out because</source>
        <translation>剔除原因</translation>
    </message>
    <message>
        <source>why the run is left out</source>
        <translation>剔除该批次的原因</translation>
    </message>
    <message>
        <source>Leave out of the trends</source>
        <translation>从趋势中剔除</translation>
    </message>
    <message>
        <source>Take back</source>
        <translation>重新纳入</translation>
    </message>
    <message>
        <source>Open as session</source>
        <translation>作为会话打开</translation>
    </message>
    <message>
        <source>Export chart…</source>
        <translation>导出图表…</translation>
    </message>
    <message>
        <source>Assay:</source>
        <translation>检测项目：</translation>
    </message>
    <message>
        <source>control %1</source>
        <translation>质控品 %1</translation>
    </message>
    <message>
        <source>top of the curve</source>
        <translation>曲线顶部</translation>
    </message>
    <message>
        <source>bottom of the curve</source>
        <translation>曲线底部</translation>
    </message>
    <message>
        <source>midpoint of the curve</source>
        <translation>曲线中点</translation>
    </message>
    <message>
        <source>slope</source>
        <translation>斜率</translation>
    </message>
    <message>
        <source>R²</source>
        <translation>R²</translation>
    </message>
    <message>
        <source>blank mean</source>
        <translation>空白均值</translation>
    </message>
    <message>
        <source>PASS</source>
        <translation>通过</translation>
    </message>
    <message>
        <source>FAIL</source>
        <translation>不通过</translation>
    </message>
    <message>
        <source>• %1</source>
        <translation>• %1</translation>
    </message>
    <message>
        <source>No Westgard rule broken.</source>
        <translation>未违反任何 Westgard 规则。</translation>
    </message>
    <message>
        <source>No run of this assay in the history.</source>
        <translation>运行历史中没有该检测项目的批次。</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt;: target %2, SD %3 from one accepted run (provisional)</source>
        <translation>&lt;b&gt;%1&lt;/b&gt;：靶值 %2，SD %3，来自 1 个接受的批次（暂定）</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt;: target %2, SD %3 from %4 accepted runs (provisional)</source>
        <translation>&lt;b&gt;%1&lt;/b&gt;：靶值 %2，SD %3，来自 %4 个接受的批次（暂定）</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt;: target %2, SD %3 from one accepted run</source>
        <translation>&lt;b&gt;%1&lt;/b&gt;：靶值 %2，SD %3，来自 1 个接受的批次</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt;: target %2, SD %3 from %4 accepted runs</source>
        <translation>&lt;b&gt;%1&lt;/b&gt;：靶值 %2，SD %3，来自 %4 个接受的批次</translation>
    </message>
    <message>
        <source>Give the reason why run %1 is left out of the trends.</source>
        <translation>请给出批次 %1 被从趋势中剔除的原因。</translation>
    </message>
</context>
<context>
    <name>TMainWindow</name>
    <message>
        <source>Titrelle session (*.titrelle);;All files (*)</source>
        <translation>Titrelle 会话 (*.titrelle);;所有文件 (*)</translation>
    </message>
    <message>
        <source>Print the report</source>
        <translation>打印报告</translation>
    </message>
    <message>
        <source>Export plot</source>
        <translation>导出图形</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>宽度：</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>高度：</translation>
    </message>
    <message>
        <source>Resolution of a PNG:</source>
        <translation>PNG 分辨率：</translation>
    </message>
    <message>
        <source>Import plate</source>
        <translation>导入板</translation>
    </message>
    <message>
        <source>Plate %1</source>
        <translation>板 %1</translation>
    </message>
    <message>
        <source>none</source>
        <translation>无</translation>
    </message>
    <message>
        <source>The file is a %1 with one plate.</source>
        <translation>该文件为%1，含 1 块板。</translation>
    </message>
    <message>
        <source>The file is a %1 with %2 plates.</source>
        <translation>该文件为%1，含 %2 块板。</translation>
    </message>
    <message>
        <source>Plate:</source>
        <translation>板：</translation>
    </message>
    <message>
        <source>Read:</source>
        <translation>读数：</translation>
    </message>
    <message>
        <source>Subtract the reference read:</source>
        <translation>扣除参比读数：</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>文件(&amp;F)</translation>
    </message>
    <message>
        <source>E&amp;dit</source>
        <translation>编辑(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Assay</source>
        <translation>检测(&amp;A)</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>Recent files</source>
        <translation>最近的文件</translation>
    </message>
    <message>
        <source>New</source>
        <translation>新建</translation>
    </message>
    <message>
        <source>Open…</source>
        <translation>打开…</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Save As…</source>
        <translation>另存为…</translation>
    </message>
    <message>
        <source>Import plate…</source>
        <translation>导入板…</translation>
    </message>
    <message>
        <source>Export results as CSV…</source>
        <translation>导出结果为 CSV…</translation>
    </message>
    <message>
        <source>Export results as Excel…</source>
        <translation>导出结果为 Excel…</translation>
    </message>
    <message>
        <source>Export report as PDF…</source>
        <translation>导出报告为 PDF…</translation>
    </message>
    <message>
        <source>Export plot as SVG or PNG…</source>
        <translation>导出图形为 SVG 或 PNG…</translation>
    </message>
    <message>
        <source>Print…</source>
        <translation>打印…</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>粘贴</translation>
    </message>
    <message>
        <source>Plate layout…</source>
        <translation>板布局…</translation>
    </message>
    <message>
        <source>Results…</source>
        <translation>结果…</translation>
    </message>
    <message>
        <source>Record run in history</source>
        <translation>将批次记入运行历史</translation>
    </message>
    <message>
        <source>QC trends…</source>
        <translation>质控趋势…</translation>
    </message>
    <message>
        <source>User guide</source>
        <translation>用户指南</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>未命名</translation>
    </message>
    <message>
        <source>%1[*] - Titrelle Regression/Fitting Calculation Program - v %2</source>
        <translation>%1[*] - Titrelle 回归/拟合计算程序 - v %2</translation>
    </message>
    <message>
        <source>Titrelle - Plate layout</source>
        <translation>Titrelle - 板布局</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be opened: %2.</source>
        <translation>无法打开“%1”：%2。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be opened: %2</source>
        <translation>无法打开“%1”：%2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be opened: its sheet has %2 rows, and the window holds at most %3.</source>
        <translation>无法打开“%1”：其数据表有 %2 行，而窗口最多容纳 %3 行。</translation>
    </message>
    <message>
        <source>The session cannot be saved to &quot;%1&quot;: its sheet fills %2 rows, and a session holds at most %3, so that it opens again. Nothing was lost: the window still holds it.</source>
        <translation>会话无法保存到“%1”：其数据表占 %2 行，而会话最多容纳 %3 行，以便能再次打开。没有丢失任何内容：窗口中仍保留着它。</translation>
    </message>
    <message>
        <source>The session cannot be saved to &quot;%1&quot;: %2. Nothing was lost: the window still holds it.</source>
        <translation>会话无法保存到“%1”：%2。没有丢失任何内容：窗口中仍保留着它。</translation>
    </message>
    <message>
        <source>Save the changes to the untitled session before closing?</source>
        <translation>关闭前保存对未命名会话的更改吗？</translation>
    </message>
    <message>
        <source>Save the changes to the untitled session?</source>
        <translation>保存对未命名会话的更改吗？</translation>
    </message>
    <message>
        <source>Save the changes to %1 before closing?</source>
        <translation>关闭前保存对 %1 的更改吗？</translation>
    </message>
    <message>
        <source>Save the changes to %1?</source>
        <translation>保存对 %1 的更改吗？</translation>
    </message>
    <message>
        <source>Open session</source>
        <translation>打开会话</translation>
    </message>
    <message>
        <source>Save session as</source>
        <translation>会话另存为</translation>
    </message>
    <message>
        <source>Titrelle - Results</source>
        <translation>Titrelle - 结果</translation>
    </message>
    <message>
        <source>There is no plate yet: paste the reader values and the layout in Assay &gt; Plate layout…, or import a plate (File &gt; Import plate…).</source>
        <translation>还没有板：请在“检测 &gt; 板布局…”中粘贴酶标仪读数和板布局，或导入板（“文件 &gt; 导入板…”）。</translation>
    </message>
    <message>
        <source>The plate cannot be analysed: %1</source>
        <translation>无法分析该板：%1</translation>
    </message>
    <message>
        <source>Titrelle - Run history</source>
        <translation>Titrelle - 运行历史</translation>
    </message>
    <message>
        <source>The folder of the run history, &quot;%1&quot;, cannot be made.</source>
        <translation>无法创建运行历史的文件夹“%1”。</translation>
    </message>
    <message>
        <source>Titrelle - QC trends</source>
        <translation>Titrelle - 质控趋势</translation>
    </message>
    <message>
        <source>Export chart</source>
        <translation>导出图表</translation>
    </message>
    <message>
        <source>No run has been recorded yet: analyse a plate and choose Assay &gt; Record run in history. (The history is kept in &quot;%1&quot;.)</source>
        <translation>尚未记录任何批次：请分析一块板，然后选择“检测 &gt; 将批次记入运行历史”。（运行历史保存在“%1”中。）</translation>
    </message>
    <message>
        <source>There is no plate yet: paste the reader values into the plate first.</source>
        <translation>还没有板：请先将酶标仪读数粘贴到板中。</translation>
    </message>
    <message>
        <source>The standards cannot be used: %1</source>
        <translation>无法使用这些标准品：%1</translation>
    </message>
    <message>
        <source>Reader export (*.txt *.tsv *.csv *.xlsx);;All files (*)</source>
        <translation>酶标仪导出文件 (*.txt *.tsv *.csv *.xlsx);;所有文件 (*)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be read: %2</source>
        <translation>无法读取“%1”：%2</translation>
    </message>
    <message>
        <source>Export results</source>
        <translation>导出结果</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be written: %2.</source>
        <translation>无法写入“%1”：%2。</translation>
    </message>
    <message>
        <source>not saved yet</source>
        <translation>尚未保存</translation>
    </message>
    <message>
        <source>Export report</source>
        <translation>导出报告</translation>
    </message>
    <message>
        <source>Export results as CSV</source>
        <translation>导出结果为 CSV</translation>
    </message>
    <message>
        <source>Export results as Excel</source>
        <translation>导出结果为 Excel</translation>
    </message>
    <message>
        <source>Excel workbook (*.xlsx)</source>
        <translation>Excel 工作簿 (*.xlsx)</translation>
    </message>
    <message>
        <source>Export report as PDF</source>
        <translation>导出报告为 PDF</translation>
    </message>
    <message>
        <source>SVG drawing (*.svg);;PNG picture (*.png);;PDF (*.pdf)</source>
        <translation>SVG 矢量图 (*.svg);;PNG 图片 (*.png);;PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>打印</translation>
    </message>
    <message>
        <source>The printer could not be opened.</source>
        <translation>无法打开打印机。</translation>
    </message>
    <message>
        <source>About Titrelle</source>
        <translation>关于 Titrelle</translation>
    </message>
    <message>
        <source>Titrelle %1

Standard curves of immunoassays (ELISA): the curve, the plate, the results with their statuses, the acceptance verdict and a report.</source>
        <translation>Titrelle %1

免疫测定（ELISA）的标准曲线：曲线、微孔板、带状态的结果、接受判定和报告。</translation>
    </message>
</context>
<context>
    <name>TPlateWindow</name>
    <message>
        <source>Line %1, cell %2 is longer than %3 characters; no well holds such a text.</source>
        <translation>第 %1 行第 %2 个单元格超过 %3 个字符；没有哪个孔会有这样的文字。</translation>
    </message>
    <message>
        <source>The block has %1 lines and up to %2 cells in a line; a plate has at most %3 rows and %4 columns.</source>
        <translation>该数据块有 %1 行，每行最多 %2 个单元格；一块板最多 %3 行 %4 列。</translation>
    </message>
    <message>
        <source>The plate has %1 rows and %2 columns; a plate has at most %3 rows and %4 columns.</source>
        <translation>该板有 %1 行 %2 列；一块板最多 %3 行 %4 列。</translation>
    </message>
    <message>
        <source>The layout has %1 rows and %2 columns; a plate has at most %3 rows and %4 columns.</source>
        <translation>该板布局有 %1 行 %2 列；一块板最多 %3 行 %4 列。</translation>
    </message>
    <message>
        <source>The block of reader values has %1 rows and %2 columns; a plate has at most %3 rows and %4 columns.</source>
        <translation>该酶标仪读数块有 %1 行 %2 列；一块板最多 %3 行 %4 列。</translation>
    </message>
    <message>
        <source>Well %1 holds standard level %2; levels go from 1 to %3.</source>
        <translation>孔 %1 为标准品浓度水平 %2；浓度水平应为 1 到 %3。</translation>
    </message>
    <message>
        <source>Titrelle - Plate layout</source>
        <translation>Titrelle - 板布局</translation>
    </message>
    <message>
        <source>Empty plate:</source>
        <translation>空板：</translation>
    </message>
    <message>
        <source>96 wells (8 x 12)</source>
        <translation>96 孔（8 x 12）</translation>
    </message>
    <message>
        <source>384 wells (16 x 24)</source>
        <translation>384 孔（16 x 24）</translation>
    </message>
    <message>
        <source>Paste reader values</source>
        <translation>粘贴酶标仪读数</translation>
    </message>
    <message>
        <source>Paste layout</source>
        <translation>粘贴板布局</translation>
    </message>
    <message>
        <source>Selected wells</source>
        <translation>所选孔</translation>
    </message>
    <message>
        <source>Role:</source>
        <translation>类型：</translation>
    </message>
    <message>
        <source>Level / ID / name:</source>
        <translation>浓度水平 / ID / 名称：</translation>
    </message>
    <message>
        <source>Dilution factor:</source>
        <translation>稀释倍数：</translation>
    </message>
    <message>
        <source>Reason:</source>
        <translation>原因：</translation>
    </message>
    <message>
        <source>the selected wells differ</source>
        <translation>所选孔各不相同</translation>
    </message>
    <message>
        <source>level, sample ID or control</source>
        <translation>浓度水平、ID 或名称</translation>
    </message>
    <message>
        <source>Assign</source>
        <translation>指定</translation>
    </message>
    <message>
        <source>why the wells are left out</source>
        <translation>剔除这些孔的原因</translation>
    </message>
    <message>
        <source>Exclude</source>
        <translation>剔除</translation>
    </message>
    <message>
        <source>Include again</source>
        <translation>重新纳入</translation>
    </message>
    <message>
        <source>Standards</source>
        <translation>标准品</translation>
    </message>
    <message>
        <source>S1&lt;tab&gt;1000
S2&lt;tab&gt;500
...
C:HI&lt;tab&gt;400 (controls)</source>
        <translation>S1&lt;制表符&gt;1000
S2&lt;制表符&gt;500
...
C:HI&lt;制表符&gt;400（质控品）</translation>
    </message>
    <message>
        <source>step</source>
        <translation>稀释比</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>最高浓度</translation>
    </message>
    <message>
        <source>divided by</source>
        <translation>除以</translation>
    </message>
    <message>
        <source>Fill</source>
        <translation>填充</translation>
    </message>
    <message>
        <source>Subtract the blank mean</source>
        <translation>扣除空白均值</translation>
    </message>
    <message>
        <source>One sheet row per level mean</source>
        <translation>每个浓度水平的均值占数据表一行</translation>
    </message>
    <message>
        <source>Ligand-binding assay rules</source>
        <translation>配体结合分析规则</translation>
    </message>
    <message>
        <source>Simple lab rules</source>
        <translation>简单实验室规则</translation>
    </message>
    <message>
        <source>Intervals by inversion of the curve</source>
        <translation>按曲线反推求区间</translation>
    </message>
    <message>
        <source>Intervals by the delta method</source>
        <translation>按 Δ 法求区间</translation>
    </message>
    <message>
        <source>How the 95 % interval of each result is found</source>
        <translation>每个结果的 95 % 区间如何求得</translation>
    </message>
    <message>
        <source>Unweighted</source>
        <translation>不加权</translation>
    </message>
    <message>
        <source>Weights 1/y</source>
        <translation>权重 1/y</translation>
    </message>
    <message>
        <source>Weights 1/y²</source>
        <translation>权重 1/y²</translation>
    </message>
    <message>
        <source>Weights 1/x</source>
        <translation>权重 1/x</translation>
    </message>
    <message>
        <source>Weights 1/x²</source>
        <translation>权重 1/x²</translation>
    </message>
    <message>
        <source>Weights 1/y^(2θ)</source>
        <translation>权重 1/y^(2θ)</translation>
    </message>
    <message>
        <source>How the standards are weighted in the fit: by the inverse of a variance that grows with the fitted response or with the concentration</source>
        <translation>拟合中标准品如何加权：按随拟合响应值或随浓度增大的方差的倒数</translation>
    </message>
    <message>
        <source>θ estimated</source>
        <translation>θ 由估计得出</translation>
    </message>
    <message>
        <source>The exponent θ of SD ~ mean^θ (0 to 5); empty: estimated from the standards&apos; replicates</source>
        <translation>SD ~ 均值^θ 中的指数 θ（0 到 5）；留空：由标准品复孔估计</translation>
    </message>
    <message>
        <source>Hold parameters, e.g. bottom=0</source>
        <translation>固定参数，例如 bottom=0</translation>
    </message>
    <message>
        <source>Parameters held at a value during the fit: NAME=VALUE with a parameter&apos;s name as the results show it, or bottom / top of the logistic curves; separated by commas</source>
        <translation>拟合时固定于某值的参数：名称=数值，名称为结果中显示的参数名，或 Logistic 曲线的 bottom / top；以逗号分隔</translation>
    </message>
    <message>
        <source>Limit of detection from the blanks&apos; concentrations (EP17)</source>
        <translation>由空白的浓度求检测限（EP17）</translation>
    </message>
    <message>
        <source>Limit of detection: blanks&apos; mean + 3 SD</source>
        <translation>检测限：空白均值 + 3 SD</translation>
    </message>
    <message>
        <source>How the limits of blank and detection are found</source>
        <translation>空白限和检测限如何求得</translation>
    </message>
    <message>
        <source>Controls judged by their mean concentration</source>
        <translation>质控品按其均值浓度判定</translation>
    </message>
    <message>
        <source>Controls judged well by well</source>
        <translation>质控品逐孔判定</translation>
    </message>
    <message>
        <source>A control&apos;s recovery: that of its concentration from the mean of its wells, one count per control; or that of each well, one count per well</source>
        <translation>质控品的回收率：由其各孔均值求得的浓度的回收率，每个质控品计一次；或每个孔的回收率，每孔计一次</translation>
    </message>
    <message>
        <source>Use these standards</source>
        <translation>使用这些标准品</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>批次</translation>
    </message>
    <message>
        <source>Assay:</source>
        <translation>检测项目：</translation>
    </message>
    <message>
        <source>Concentration unit:</source>
        <translation>浓度单位：</translation>
    </message>
    <message>
        <source>Reagent lot:</source>
        <translation>试剂批号：</translation>
    </message>
    <message>
        <source>Analyst:</source>
        <translation>分析人员：</translation>
    </message>
    <message>
        <source>Reviewer:</source>
        <translation>审核人：</translation>
    </message>
    <message>
        <source>e.g. pg/mL</source>
        <translation>例如 pg/mL</translation>
    </message>
    <message>
        <source>unused</source>
        <translation>未使用</translation>
    </message>
    <message>
        <source>blank</source>
        <translation>空白</translation>
    </message>
    <message>
        <source>standard</source>
        <translation>标准品</translation>
    </message>
    <message>
        <source>sample</source>
        <translation>样品</translation>
    </message>
    <message>
        <source>control</source>
        <translation>质控品</translation>
    </message>
    <message>
        <source>The exponent θ of the weights, &quot;%1&quot;, is not a number from 0 to 5; leave it empty to estimate it from the standards&apos; replicates.</source>
        <translation>权重的指数 θ“%1”不是 0 到 5 之间的数；留空则由标准品复孔估计。</translation>
    </message>
    <message>
        <source>The held parameters cannot be read: %1</source>
        <translation>无法读取固定参数：%1</translation>
    </message>
    <message>
        <source>Reader values: %1</source>
        <translation>酶标仪读数：%1</translation>
    </message>
    <message>
        <source>Layout: %1</source>
        <translation>板布局：%1</translation>
    </message>
    <message>
        <source>The reader values cannot be read: %1</source>
        <translation>无法读取酶标仪读数：%1</translation>
    </message>
    <message>
        <source>The layout cannot be read: %1</source>
        <translation>无法读取板布局：%1</translation>
    </message>
    <message>
        <source>The layout has %1 rows and %2 columns, but the plate has %3 rows and %4 columns.</source>
        <translation>板布局有 %1 行 %2 列，而板有 %3 行 %4 列。</translation>
    </message>
    <message>
        <source>The layout the file carries cannot be read: %1</source>
        <translation>无法读取文件所带的板布局：%1</translation>
    </message>
    <message>
        <source>Select the wells first (click, Shift+click, Ctrl+click or Shift+arrow keys).</source>
        <translation>请先选择孔（单击、Shift+单击、Ctrl+单击或 Shift+方向键）。</translation>
    </message>
    <message>
        <source>A standard needs its level: 1, 2, 3... up to %2 (or S1, S2, ...); &quot;%1&quot; is none.</source>
        <translation>标准品需要浓度水平：1、2、3……直到 %2（或 S1、S2……）；“%1”不是浓度水平。</translation>
    </message>
    <message>
        <source>A sample needs its ID (without @ or tabs).</source>
        <translation>样品需要 ID（不含 @ 或制表符）。</translation>
    </message>
    <message>
        <source>A control needs its name (without @ or tabs).</source>
        <translation>质控品需要名称（不含 @ 或制表符）。</translation>
    </message>
    <message>
        <source>The dilution factor &quot;%1&quot; is not a positive number.</source>
        <translation>稀释倍数“%1”不是正数。</translation>
    </message>
    <message>
        <source>Give the top concentration and the dilution step as numbers.</source>
        <translation>请以数字给出最高浓度和稀释比。</translation>
    </message>
    <message>
        <source>The layout goes up to standard level %1; levels go from 1 to %2.</source>
        <translation>板布局中标准品浓度水平最高为 %1；浓度水平应为 1 到 %2。</translation>
    </message>
    <message>
        <source>%1: %2, excluded: %3, &quot;%4&quot; is not a number</source>
        <translation>%1：%2，已剔除：%3，“%4”不是数字</translation>
    </message>
    <message>
        <source>%1: %2, excluded: %3</source>
        <translation>%1：%2，已剔除：%3</translation>
    </message>
    <message>
        <source>%1: %2, &quot;%3&quot; is not a number</source>
        <translation>%1：%2，“%3”不是数字</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
    <message>
        <source>No reader values yet: copy them from the reader&apos;s export and press Ctrl+V in the grid.</source>
        <translation>还没有酶标仪读数：请从酶标仪的导出文件中复制，然后在网格中按 Ctrl+V。</translation>
    </message>
    <message>
        <source>%1 x %2 plate</source>
        <translation>%1 x %2 板</translation>
    </message>
    <message>
        <source>Read from a %1</source>
        <translation>读取自%1</translation>
    </message>
    <message>
        <source>%1 well(s) with a reader word and no number</source>
        <translation>%1 个孔为酶标仪标记词而无数字</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>另有 %1 个</translation>
    </message>
    <message>
        <source>%1 well(s) hold text that is not a number: %2</source>
        <translation>%1 个孔的文字不是数字：%2</translation>
    </message>
    <message>
        <source>%1.</source>
        <translation>%1。</translation>
    </message>
    <message>
        <source>; </source>
        <translation>；</translation>
    </message>
</context>
<context>
    <name>TResultsWindow</name>
    <message>
        <source>Titrelle - Results</source>
        <translation>Titrelle - 结果</translation>
    </message>
    <message>
        <source>Standards</source>
        <translation>标准品</translation>
    </message>
    <message>
        <source>Samples</source>
        <translation>样品</translation>
    </message>
    <message>
        <source>Controls</source>
        <translation>质控品</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>拟合</translation>
    </message>
    <message>
        <source>the value with its status</source>
        <translation>数值及其状态</translation>
    </message>
    <message>
        <source>&lt;LLOQ / &gt;ULOQ</source>
        <translation>&lt;LLOQ / &gt;ULOQ</translation>
    </message>
    <message>
        <source>nothing</source>
        <translation>不显示</translation>
    </message>
    <message>
        <source>Out of range, show:</source>
        <translation>超出范围时显示：</translation>
    </message>
    <message>
        <source>Copy table</source>
        <translation>复制表格</translation>
    </message>
    <message>
        <source>Logarithmic concentration axis</source>
        <translation>浓度轴取对数</translation>
    </message>
    <message>
        <source>Reset zoom</source>
        <translation>复位缩放</translation>
    </message>
    <message>
        <source>Export plot…</source>
        <translation>导出图形…</translation>
    </message>
    <message>
        <source>Linear regression</source>
        <translation>直线回归</translation>
    </message>
    <message>
        <source>Quadratic curve regression</source>
        <translation>二次曲线回归</translation>
    </message>
    <message>
        <source>Cubic curve regression</source>
        <translation>三次曲线回归</translation>
    </message>
    <message>
        <source>Logit-log linear regression</source>
        <translation>Logit-log 直线回归</translation>
    </message>
    <message>
        <source>Logistic curve</source>
        <translation>Logistic 曲线</translation>
    </message>
    <message>
        <source>Four-parameter logistic curve (4PL)</source>
        <translation>四参数 Logistic 曲线（4PL）</translation>
    </message>
    <message>
        <source>Five-parameter logistic curve (5PL)</source>
        <translation>五参数 Logistic 曲线（5PL）</translation>
    </message>
    <message>
        <source>Hill curve</source>
        <translation>Hill 曲线</translation>
    </message>
    <message>
        <source>Exponential curve</source>
        <translation>指数曲线</translation>
    </message>
    <message>
        <source>Cubic spline interpolation</source>
        <translation>三次样条插值</translation>
    </message>
    <message>
        <source>PASS: the run meets every acceptance rule</source>
        <translation>通过：该批次符合全部接受规则</translation>
    </message>
    <message>
        <source>FAIL: the run does not meet the acceptance rules</source>
        <translation>不通过：该批次不符合接受规则</translation>
    </message>
    <message>
        <source>• %1</source>
        <translation>• %1</translation>
    </message>
    <message>
        <source>• %1: %2</source>
        <translation>• %1：%2</translation>
    </message>
    <message>
        <source>weighted R² %1 &amp;nbsp; (the window&apos;s r² %2) &amp;nbsp; weighted residual SD %3 &amp;nbsp; degrees of freedom %4 &amp;nbsp; %5 standards fitted</source>
        <translation>加权 R² %1 &amp;nbsp;（窗口的 r² %2）&amp;nbsp; 加权残差 SD %3 &amp;nbsp; 自由度 %4 &amp;nbsp; 拟合了 %5 个标准品</translation>
    </message>
    <message>
        <source>R² %1 &amp;nbsp; (the window&apos;s r² %2) &amp;nbsp; residual SD %3 &amp;nbsp; degrees of freedom %4 &amp;nbsp; %5 standards fitted</source>
        <translation>R² %1 &amp;nbsp;（窗口的 r² %2）&amp;nbsp; 残差 SD %3 &amp;nbsp; 自由度 %4 &amp;nbsp; 拟合了 %5 个标准品</translation>
    </message>
    <message>
        <source>; &lt;b&gt;the fit did not converge&lt;/b&gt;</source>
        <translation>；&lt;b&gt;拟合未收敛&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Plate file: %1</source>
        <translation>板文件：%1</translation>
    </message>
    <message>
        <source>Weighting: %1</source>
        <translation>加权：%1</translation>
    </message>
    <message>
        <source>Replicates: %1</source>
        <translation>复孔：%1</translation>
    </message>
    <message>
        <source>Models compared: %1</source>
        <translation>模型比较：%1</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1（%2）</translation>
    </message>
    <message>
        <source>LLOQ %1 &amp;nbsp; ULOQ %2</source>
        <translation>LLOQ %1 &amp;nbsp; ULOQ %2</translation>
    </message>
    <message>
        <source>Limit of blank: %1</source>
        <translation>空白限：%1</translation>
    </message>
    <message>
        <source>Limit of detection: %1</source>
        <translation>检测限：%1</translation>
    </message>
    <message>
        <source>Precision profile: %1, so it sets no limit</source>
        <translation>精密度曲线：%1，因此不设定界限</translation>
    </message>
    <message>
        <source>This fit gives no standard errors, so no intervals.</source>
        <translation>该拟合不给出标准误，因此没有区间。</translation>
    </message>
    <message>
        <source>Warning: %1</source>
        <translation>警告：%1</translation>
    </message>
    <message>
        <source>Note: %1</source>
        <translation>注：%1</translation>
    </message>
</context>
<context>
    <name>TTrendsWindow</name>
    <message>
        <source>Choose a run in the table first.</source>
        <translation>请先在表格中选择一个批次。</translation>
    </message>
    <message>
        <source>Titrelle - QC trends</source>
        <translation>Titrelle - 质控趋势</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>批次</translation>
    </message>
    <message>
        <source>Recorded (UTC)</source>
        <translation>记录时间（协调世界时）</translation>
    </message>
    <message>
        <source>Lot</source>
        <translation>批号</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>模型</translation>
    </message>
    <message>
        <source>Verdict</source>
        <translation>判定</translation>
    </message>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>Left out because</source>
        <translation>剔除原因</translation>
    </message>
    <message>
        <source>why the run is left out</source>
        <translation>剔除该批次的原因</translation>
    </message>
    <message>
        <source>Leave out of the trends</source>
        <translation>从趋势中剔除</translation>
    </message>
    <message>
        <source>Take back</source>
        <translation>重新纳入</translation>
    </message>
    <message>
        <source>Open as session</source>
        <translation>作为会话打开</translation>
    </message>
    <message>
        <source>Export chart…</source>
        <translation>导出图表…</translation>
    </message>
    <message>
        <source>Assay:</source>
        <translation>检测项目：</translation>
    </message>
    <message>
        <source>control %1</source>
        <translation>质控品 %1</translation>
    </message>
    <message>
        <source>top of the curve</source>
        <translation>曲线顶部</translation>
    </message>
    <message>
        <source>bottom of the curve</source>
        <translation>曲线底部</translation>
    </message>
    <message>
        <source>midpoint of the curve</source>
        <translation>曲线中点</translation>
    </message>
    <message>
        <source>slope</source>
        <translation>斜率</translation>
    </message>
    <message>
        <source>R²</source>
        <translation>R²</translation>
    </message>
    <message>
        <source>blank mean</source>
        <translation>空白均值</translation>
    </message>
    <message>
        <source>PASS</source>
        <translation>通过</translation>
    </message>
    <message>
        <source>FAIL</source>
        <translation>不通过</translation>
    </message>
    <message>
        <source>• %1</source>
        <translation>• %1</translation>
    </message>
    <message>
        <source>No Westgard rule broken.</source>
        <translation>未违反任何 Westgard 规则。</translation>
    </message>
    <message>
        <source>No run of this assay in the history.</source>
        <translation>运行历史中没有该检测项目的批次。</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt;: target %2, SD %3 from one accepted run (provisional)</source>
        <translation>&lt;b&gt;%1&lt;/b&gt;：靶值 %2，SD %3，来自 1 个接受的批次（暂定）</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt;: target %2, SD %3 from %4 accepted runs (provisional)</source>
        <translation>&lt;b&gt;%1&lt;/b&gt;：靶值 %2，SD %3，来自 %4 个接受的批次（暂定）</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt;: target %2, SD %3 from one accepted run</source>
        <translation>&lt;b&gt;%1&lt;/b&gt;：靶值 %2，SD %3，来自 1 个接受的批次</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt;: target %2, SD %3 from %4 accepted runs</source>
        <translation>&lt;b&gt;%1&lt;/b&gt;：靶值 %2，SD %3，来自 %4 个接受的批次</translation>
    </message>
    <message>
        <source>Give the reason why run %1 is left out of the trends.</source>
        <translation>请给出批次 %1 被从趋势中剔除的原因。</translation>
    </message>
</context>
</TS>
