<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh" sourcelanguage="en">
<context>
    <name>CurvePlot</name>
    <message>
        <source>Standard curve: %1.</source>
        <translation>标准曲线：%1。</translation>
    </message>
    <message>
        <source>Standard curve of %1: %2.</source>
        <translation>%1 的标准曲线：%2。</translation>
    </message>
    <message>
        <source>%1: concentration %2%3, mean response %4, SD %5, %6 wells</source>
        <translation>%1：浓度 %2%3，响应值均值 %4，SD %5，%6 个孔</translation>
    </message>
    <message>
        <source>none</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Fitted curve</source>
        <translation>拟合曲线</translation>
    </message>
    <message>
        <source>Standard mean ± SD</source>
        <translation>标准品均值 ± SD</translation>
    </message>
    <message>
        <source>Excluded well</source>
        <translation>已剔除的孔</translation>
    </message>
    <message>
        <source>Sample</source>
        <translation>样品</translation>
    </message>
    <message>
        <source>Sample out of range</source>
        <translation>超出范围的样品</translation>
    </message>
    <message>
        <source>Control</source>
        <translation>质控品</translation>
    </message>
    <message>
        <source>Concentration</source>
        <translation>浓度</translation>
    </message>
    <message>
        <source>Concentration (%1)</source>
        <translation>浓度（%1）</translation>
    </message>
    <message>
        <source>Response</source>
        <translation>响应值</translation>
    </message>
    <message>
        <source>Standard curve</source>
        <translation>标准曲线</translation>
    </message>
    <message>
        <source>The plot can be saved as .png, .svg or .pdf; &quot;%1&quot; has another extension.</source>
        <translation>图只能保存为 .png、.svg 或 .pdf；“%1”的扩展名不是这几种。</translation>
    </message>
    <message>
        <source>The plot could not be written to &quot;%1&quot;.</source>
        <translation>无法将图写入“%1”。</translation>
    </message>
</context>
<context>
    <name>PlateReport</name>
    <message>
        <source>Titrelle assay report · %1</source>
        <translation>Titrelle 检测报告 · %1</translation>
    </message>
    <message>
        <source>Page %1</source>
        <translation>第 %1 页</translation>
    </message>
    <message>
        <source>Titrelle assay report</source>
        <translation>Titrelle 检测报告</translation>
    </message>
    <message>
        <source>not given</source>
        <translation>未填写</translation>
    </message>
    <message>
        <source>Assay</source>
        <translation>检测项目</translation>
    </message>
    <message>
        <source>Concentration unit</source>
        <translation>浓度单位</translation>
    </message>
    <message>
        <source>Reagent lot</source>
        <translation>试剂批号</translation>
    </message>
    <message>
        <source>Analyst</source>
        <translation>分析人员</translation>
    </message>
    <message>
        <source>Reviewer</source>
        <translation>审核人</translation>
    </message>
    <message>
        <source>Session file</source>
        <translation>会话文件</translation>
    </message>
    <message>
        <source>Date and time</source>
        <translation>日期和时间</translation>
    </message>
    <message>
        <source>Program version</source>
        <translation>程序版本</translation>
    </message>
    <message>
        <source>Plate data checksum</source>
        <translation>板数据校验和</translation>
    </message>
    <message>
        <source>Plate file</source>
        <translation>板数据文件</translation>
    </message>
    <message>
        <source>none recorded (values pasted or typed)</source>
        <translation>未记录（数值为粘贴或手工输入）</translation>
    </message>
    <message>
        <source>Plate</source>
        <translation>微孔板</translation>
    </message>
    <message>
        <source>%1 x %2 wells</source>
        <translation>%1 × %2 孔</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>模型</translation>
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
        <source>Signature</source>
        <translation>签名</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日期</translation>
    </message>
    <message>
        <source>Verdict</source>
        <translation>判定</translation>
    </message>
    <message>
        <source>PASS: the run meets every acceptance rule.</source>
        <translation>通过：本批次满足全部接受规则。</translation>
    </message>
    <message>
        <source>FAIL: the run does not meet the acceptance rules.</source>
        <translation>不通过：本批次未满足接受规则。</translation>
    </message>
    <message>
        <source>passed: %1</source>
        <translation>通过：%1</translation>
    </message>
    <message>
        <source>FAILED: %1</source>
        <translation>不通过：%1</translation>
    </message>
    <message>
        <source>passed: %1 (%2)</source>
        <translation>通过：%1（%2）</translation>
    </message>
    <message>
        <source>FAILED: %1 (%2)</source>
        <translation>不通过：%1（%2）</translation>
    </message>
    <message>
        <source>Plate map</source>
        <translation>板布局图</translation>
    </message>
    <message>
        <source>X excluded</source>
        <translation>X 已剔除</translation>
    </message>
    <message>
        <source>Standard curve</source>
        <translation>标准曲线</translation>
    </message>
    <message>
        <source>Concentration on a logarithmic axis; standard means with ± 1 SD; excluded wells hollow; samples at their concentration in the well.</source>
        <translation>浓度为对数坐标；标准品均值带 ± 1 SD；已剔除的孔为空心；样品按其孔内浓度标出。</translation>
    </message>
    <message>
        <source>Standard means with ± 1 SD; excluded wells hollow; samples at their concentration in the well.</source>
        <translation>标准品均值带 ± 1 SD；已剔除的孔为空心；样品按其孔内浓度标出。</translation>
    </message>
    <message>
        <source>The fit</source>
        <translation>拟合</translation>
    </message>
    <message>
        <source>Standards fitted</source>
        <translation>参与拟合的标准品</translation>
    </message>
    <message>
        <source>Weighting</source>
        <translation>加权</translation>
    </message>
    <message>
        <source>Degrees of freedom</source>
        <translation>自由度</translation>
    </message>
    <message>
        <source>Residual SD</source>
        <translation>残差 SD</translation>
    </message>
    <message>
        <source>Weighted residual SD</source>
        <translation>加权残差 SD</translation>
    </message>
    <message>
        <source>R² (1 - SSE/SST)</source>
        <translation>R²（1 - SSE/SST）</translation>
    </message>
    <message>
        <source>Weighted R² (1 - SSE/SST)</source>
        <translation>加权 R²（1 - SSE/SST）</translation>
    </message>
    <message>
        <source>r² of the window</source>
        <translation>主窗口的 r²</translation>
    </message>
    <message>
        <source>Converged</source>
        <translation>已收敛</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>no</source>
        <translation>否</translation>
    </message>
    <message>
        <source>This fit gives no standard errors, so no intervals.</source>
        <translation>此拟合不给出标准误，因此没有置信区间。</translation>
    </message>
    <message>
        <source>Replicates: %1</source>
        <translation>复孔：%1</translation>
    </message>
    <message>
        <source>Model comparison</source>
        <translation>模型比较</translation>
    </message>
    <message>
        <source>4PL inside 5PL: F = %1 on %2 and %3 degrees of freedom, p = %4.</source>
        <translation>4PL 嵌套于 5PL：F = %1，自由度 %2 和 %3，p = %4。</translation>
    </message>
    <message>
        <source>Warning: %1</source>
        <translation>警告：%1</translation>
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
        <source>No samples.</source>
        <translation>没有样品。</translation>
    </message>
    <message>
        <source>Controls</source>
        <translation>质控品</translation>
    </message>
    <message>
        <source>No controls.</source>
        <translation>没有质控品。</translation>
    </message>
    <message>
        <source>A well marked * holds no number or is excluded; concentrations are those in the well and, as &quot;Concentration&quot;, times the dilution, with its 95 % interval. &quot;Resp. CV %&quot; is the CV of the wells&apos; responses, &quot;Conc. CV %&quot; that of their back-calculated concentrations, which the rules judge. %1</source>
        <translation>标 * 的孔没有数值或已剔除；浓度为孔内浓度，“浓度”一栏为乘以稀释倍数后的浓度，附 95 % 置信区间。“响应值 CV %”为各孔响应值的 CV，“浓度 CV %”为各孔回算浓度的 CV，规则按后者判定。%1</translation>
    </message>
    <message>
        <source>Blanks and range</source>
        <translation>空白与定量范围</translation>
    </message>
    <message>
        <source>%1, so it sets no limit</source>
        <translation>%1，因此不设定限值</translation>
    </message>
    <message>
        <source>CV ≤ %1 % nowhere</source>
        <translation>没有任何区间 CV ≤ %1 %</translation>
    </message>
    <message>
        <source>CV ≤ %1 % %2</source>
        <translation>CV ≤ %1 %：%2</translation>
    </message>
    <message>
        <source>Blank wells</source>
        <translation>空白孔</translation>
    </message>
    <message>
        <source>Blank mean (SD)</source>
        <translation>空白均值（SD）</translation>
    </message>
    <message>
        <source>Limit of blank</source>
        <translation>空白限 (LoB)</translation>
    </message>
    <message>
        <source>Limit of detection</source>
        <translation>检测限 (LoD)</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>备注</translation>
    </message>
    <message>
        <source>Precision profile</source>
        <translation>精密度曲线</translation>
    </message>
    <message>
        <source>Exclusions and unmeasured wells</source>
        <translation>剔除的孔和未测得的孔</translation>
    </message>
    <message>
        <source>excluded by hand: %1</source>
        <translation>手工剔除：%1</translation>
    </message>
    <message>
        <source>no reason given</source>
        <translation>未给出原因</translation>
    </message>
    <message>
        <source>not measured: no value was read</source>
        <translation>未测得：没有读到数值</translation>
    </message>
    <message>
        <source>not measured: the reader wrote &quot;%1&quot;</source>
        <translation>未测得：酶标仪输出“%1”</translation>
    </message>
    <message>
        <source>standard %1</source>
        <translation>标准品 %1</translation>
    </message>
    <message>
        <source>sample %1</source>
        <translation>样品 %1</translation>
    </message>
    <message>
        <source>control %1</source>
        <translation>质控品 %1</translation>
    </message>
    <message>
        <source>blank</source>
        <translation>空白</translation>
    </message>
    <message>
        <source>unused</source>
        <translation>未使用</translation>
    </message>
    <message>
        <source>No well was excluded.</source>
        <translation>没有剔除任何孔。</translation>
    </message>
    <message>
        <source>Well</source>
        <translation>孔</translation>
    </message>
    <message>
        <source>Role</source>
        <translation>用途</translation>
    </message>
    <message>
        <source>Why it is left out</source>
        <translation>未计入的原因</translation>
    </message>
    <message>
        <source>Regression report</source>
        <translation>回归报告</translation>
    </message>
    <message>
        <source>The cubic spline has no regression report.</source>
        <translation>三次样条没有回归报告。</translation>
    </message>
    <message>
        <source>The report cannot be written to &quot;%1&quot;: %2.</source>
        <translation>无法将报告写入“%1”：%2。</translation>
    </message>
    <message>
        <source>Titrelle assay report: %1</source>
        <translation>Titrelle 检测报告：%1</translation>
    </message>
    <message>
        <source>Titrelle assay reports: %1 plates</source>
        <translation>Titrelle 检测报告：%1 块板</translation>
    </message>
    <message>
        <source>The report cannot be written to &quot;%1&quot;.</source>
        <translation>无法将报告写入“%1”。</translation>
    </message>
    <message>
        <source>none</source>
        <translation>无</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1（%2）</translation>
    </message>
</context>
<context>
    <name>ReportPlugin</name>
    <message>
        <source>the report cannot be made in the language &quot;%1&quot;</source>
        <translation>无法以语言“%1”生成报告</translation>
    </message>
    <message>
        <source>none (plate values from %1)</source>
        <translation>无（板数值来自 %1）</translation>
    </message>
    <message>
        <source>the report could not be painted</source>
        <translation>无法绘制报告</translation>
    </message>
    <message>
        <source>the report could not be painted: %1</source>
        <translation>无法绘制报告：%1</translation>
    </message>
</context>
<context>
    <name>ResultsView</name>
    <message>
        <source>in range</source>
        <translation>在范围内</translation>
    </message>
    <message>
        <source>below LLOQ</source>
        <translation>低于定量下限</translation>
    </message>
    <message>
        <source>above ULOQ</source>
        <translation>高于定量上限</translation>
    </message>
    <message>
        <source>below the curve</source>
        <translation>低于曲线范围</translation>
    </message>
    <message>
        <source>above the curve</source>
        <translation>高于曲线范围</translation>
    </message>
    <message>
        <source>ambiguous</source>
        <translation>结果不唯一</translation>
    </message>
    <message>
        <source>CV too high</source>
        <translation>CV 过高</translation>
    </message>
    <message>
        <source>invalid</source>
        <translation>无效</translation>
    </message>
    <message>
        <source>below LOD</source>
        <translation>低于检测限</translation>
    </message>
    <message>
        <source>out of limits</source>
        <translation>超出接受限</translation>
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
        <source>Level</source>
        <translation>浓度水平</translation>
    </message>
    <message>
        <source>Wells</source>
        <translation>孔</translation>
    </message>
    <message>
        <source>Nominal</source>
        <translation>标示浓度</translation>
    </message>
    <message>
        <source>Mean response</source>
        <translation>响应值均值</translation>
    </message>
    <message>
        <source>Resp. CV %</source>
        <translation>响应值 CV %</translation>
    </message>
    <message>
        <source>Conc. CV %</source>
        <translation>浓度 CV %</translation>
    </message>
    <message>
        <source>Back-calculated</source>
        <translation>回算浓度</translation>
    </message>
    <message>
        <source>Recovery %</source>
        <translation>回收率 %</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>结果</translation>
    </message>
    <message>
        <source>not judged</source>
        <translation>未判定</translation>
    </message>
    <message>
        <source>pass</source>
        <translation>通过</translation>
    </message>
    <message>
        <source>fail: %1</source>
        <translation>不通过：%1</translation>
    </message>
    <message>
        <source>Control</source>
        <translation>质控品</translation>
    </message>
    <message>
        <source>Sample</source>
        <translation>样品</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>In the well</source>
        <translation>孔内浓度</translation>
    </message>
    <message>
        <source>Dilution</source>
        <translation>稀释倍数</translation>
    </message>
    <message>
        <source>Concentration</source>
        <translation>浓度</translation>
    </message>
    <message>
        <source>95 % CI low</source>
        <translation>95 % 置信区间下限</translation>
    </message>
    <message>
        <source>95 % CI high</source>
        <translation>95 % 置信区间上限</translation>
    </message>
    <message>
        <source>Parameter</source>
        <translation>参数</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>值</translation>
    </message>
    <message>
        <source>Standard error</source>
        <translation>标准误</translation>
    </message>
    <message>
        <source>95 % low</source>
        <translation>95 % 下限</translation>
    </message>
    <message>
        <source>95 % high</source>
        <translation>95 % 上限</translation>
    </message>
    <message>
        <source>held at this value</source>
        <translation>固定为此值</translation>
    </message>
    <message>
        <source>linear</source>
        <translation>线性</translation>
    </message>
    <message>
        <source>quadratic</source>
        <translation>二次</translation>
    </message>
    <message>
        <source>cubic</source>
        <translation>三次</translation>
    </message>
    <message>
        <source>logit-log</source>
        <translation>对数几率-对数</translation>
    </message>
    <message>
        <source>logistic</source>
        <translation>逻辑斯谛</translation>
    </message>
    <message>
        <source>4pl</source>
        <translation>4PL</translation>
    </message>
    <message>
        <source>5pl</source>
        <translation>5PL</translation>
    </message>
    <message>
        <source>hill</source>
        <translation>Hill</translation>
    </message>
    <message>
        <source>exponential</source>
        <translation>指数</translation>
    </message>
    <message>
        <source>spline</source>
        <translation>三次样条</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>模型</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>参数个数</translation>
    </message>
    <message>
        <source>Mean error %</source>
        <translation>平均误差 %</translation>
    </message>
    <message>
        <source>Largest error %</source>
        <translation>最大误差 %</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>备注</translation>
    </message>
    <message>
        <source>1 level not read</source>
        <translation>1 个浓度水平未读出</translation>
    </message>
    <message>
        <source>%1 levels not read</source>
        <translation>%1 个浓度水平未读出</translation>
    </message>
    <message>
        <source>may turn</source>
        <translation>可能出现拐折</translation>
    </message>
    <message>
        <source>recommended</source>
        <translation>推荐</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1（%2）</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1，%2</translation>
    </message>
    <message>
        <source>%1; %2</source>
        <translation>%1；%2</translation>
    </message>
</context>
<context>
    <name>TrendChart</name>
    <message>
        <source>control %1</source>
        <translation>质控品 %1</translation>
    </message>
    <message>
        <source>curve top</source>
        <translation>曲线顶部</translation>
    </message>
    <message>
        <source>curve bottom</source>
        <translation>曲线底部</translation>
    </message>
    <message>
        <source>midpoint concentration</source>
        <translation>中点浓度</translation>
    </message>
    <message>
        <source>slope</source>
        <translation>斜率</translation>
    </message>
    <message>
        <source>blank mean</source>
        <translation>空白均值</translation>
    </message>
    <message>
        <source>target</source>
        <translation>靶值</translation>
    </message>
    <message>
        <source>runs</source>
        <translation>批次</translation>
    </message>
    <message>
        <source>rule broken (reject)</source>
        <translation>违反规则（拒绝）</translation>
    </message>
    <message>
        <source>1-2s warning</source>
        <translation>1-2s 警告</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>批次</translation>
    </message>
    <message>
        <source>Levey-Jennings chart of %1</source>
        <translation>%1 的 Levey-Jennings 质控图</translation>
    </message>
</context>
<context>
    <name>TrendReport</name>
    <message>
        <source>Titrelle QC trends: %1</source>
        <translation>Titrelle 质控趋势：%1</translation>
    </message>
    <message>
        <source>History: %1 · %2 run · made %3 · Titrelle %4</source>
        <translation>运行历史：%1 · %2 个批次 · 生成于 %3 · Titrelle %4</translation>
    </message>
    <message>
        <source>History: %1 · %2 runs · made %3 · Titrelle %4</source>
        <translation>运行历史：%1 · %2 个批次 · 生成于 %3 · Titrelle %4</translation>
    </message>
    <message>
        <source>Targets and SDs from the first %1 accepted runs (provisional with fewer) unless a lot&apos;s own is set. Rules: 1-3s, 2-2s, R-4s, 4-1s, 10-x (reject), 1-2s (warning).</source>
        <translation>靶值和 SD 取自前 %1 个接受的批次（不足时为暂定值），除非为批号单独设定。规则：1-3s、2-2s、R-4s、4-1s、10-x（拒绝），1-2s（警告）。</translation>
    </message>
    <message>
        <source>%1: target %2, SD %3 from %4 accepted runs</source>
        <translation>%1：靶值 %2，SD %3，来自 %4 个接受的批次</translation>
    </message>
    <message>
        <source>%1: target %2, SD %3 from %4 accepted runs (provisional)</source>
        <translation>%1：靶值 %2，SD %3，来自 %4 个接受的批次（暂定）</translation>
    </message>
    <message>
        <source>%1: target %2, SD %3 from %4 accepted run</source>
        <translation>%1：靶值 %2，SD %3，来自 %4 个接受的批次</translation>
    </message>
    <message>
        <source>%1: target %2, SD %3 from %4 accepted run (provisional)</source>
        <translation>%1：靶值 %2，SD %3，来自 %4 个接受的批次（暂定）</translation>
    </message>
    <message>
        <source>Westgard rules broken</source>
        <translation>违反的 Westgard 规则</translation>
    </message>
    <message>
        <source>None.</source>
        <translation>无。</translation>
    </message>
    <message>
        <source>The trends cannot be written to &quot;%1&quot;: %2.</source>
        <translation>无法将趋势写入“%1”：%2。</translation>
    </message>
    <message>
        <source>The trends cannot be written to &quot;%1&quot;.</source>
        <translation>无法将趋势写入“%1”。</translation>
    </message>
</context>
</TS>
