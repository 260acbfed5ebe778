<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh" sourcelanguage="en">
<context>
    <name>Assay</name>
    <message>
        <source>concentration CV not computed: %1 has no concentration (the response lies beyond the curve)</source>
        <translation>未计算浓度 CV：%1 没有浓度（响应值超出曲线范围）</translation>
    </message>
    <message>
        <source>concentration CV not computed: %1 have no concentration (the response lies beyond the curve)</source>
        <translation>未计算浓度 CV：%1 没有浓度（响应值超出曲线范围）</translation>
    </message>
    <message>
        <source>(cannot be computed)</source>
        <translation>（无法计算）</translation>
    </message>
    <message>
        <source>excluded: %1</source>
        <translation>已剔除：%1</translation>
    </message>
    <message>
        <source>no reason given</source>
        <translation>未给出原因</translation>
    </message>
    <message>
        <source>no value</source>
        <translation>无数值</translation>
    </message>
    <message>
        <source>invalid: &quot;%1&quot;</source>
        <translation>无效：&quot;%1&quot;</translation>
    </message>
    <message>
        <source>%1 (%2): the standard deviation of the responses cannot be computed, it lies beyond the range of double-precision numbers (about 1.8e308); check the values read.</source>
        <translation>%1（%2）：响应值的标准差无法计算，其超出双精度数的范围（约 1.8e308）；请检查读数。</translation>
    </message>
    <message>
        <source>%1 (%2): the mean of the responses cannot be computed, it lies beyond the range of double-precision numbers (about 1.8e308); check the values read.</source>
        <translation>%1（%2）：响应值的均值无法计算，其超出双精度数的范围（约 1.8e308）；请检查读数。</translation>
    </message>
    <message>
        <source>Sample &quot;%1&quot; stands in a single well (%2) while the other samples are in replicate; it differs only in letter case from %3: a typing error in the layout?</source>
        <translation>样品&quot;%1&quot;只占一个孔（%2），而其他样品均有复孔；且它与 %3 仅大小写不同：是否为板布局中的输入错误？</translation>
    </message>
    <message>
        <source>Sample &quot;%1&quot; stands in a single well (%2) while the other samples are in replicate: a typing error in the layout?</source>
        <translation>样品&quot;%1&quot;只占一个孔（%2），而其他样品均有复孔：是否为板布局中的输入错误？</translation>
    </message>
    <message>
        <source>Sample &quot;%1&quot; differs only in letter case from %2: a typing error in the layout?</source>
        <translation>样品&quot;%1&quot;与 %2 仅大小写不同：是否为板布局中的输入错误？</translation>
    </message>
    <message>
        <source>fixed parameters: &quot;%1&quot; is not NAME=VALUE with a number, for example bottom=0.</source>
        <translation>固定参数：&quot;%1&quot;不是&quot;名称=数值&quot;的形式，例如 bottom=0。</translation>
    </message>
    <message>
        <source>fixed parameters: %1 is given twice.</source>
        <translation>固定参数：%1 给出了两次。</translation>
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
        <source>Logit-log Linear regression</source>
        <translation>Logit-log 直线回归</translation>
    </message>
    <message>
        <source>Logistic Curve fitting1</source>
        <translation>Logistic 曲线</translation>
    </message>
    <message>
        <source>Logistic Curve fitting 2 (Four parameters)</source>
        <translation>四参数 Logistic 曲线（4PL）</translation>
    </message>
    <message>
        <source>Logistic Curve fitting 3 (Five parameters)</source>
        <translation>五参数 Logistic 曲线（5PL）</translation>
    </message>
    <message>
        <source>Hill Curve fitting</source>
        <translation>Hill 曲线</translation>
    </message>
    <message>
        <source>Exponential curve fitting</source>
        <translation>指数曲线</translation>
    </message>
    <message>
        <source>Cubic Spline Interpolation</source>
        <translation>三次样条插值</translation>
    </message>
    <message>
        <source>linear</source>
        <translation>直线</translation>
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
        <translation>Logit-log</translation>
    </message>
    <message>
        <source>logistic</source>
        <translation>Logistic</translation>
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
        <translation>样条</translation>
    </message>
    <message>
        <source>none</source>
        <translation>无</translation>
    </message>
    <message>
        <source>power:%1</source>
        <translation>幂:%1</translation>
    </message>
    <message>
        <source>95 % intervals by the delta method (symmetric in the curve&apos;s scale).</source>
        <translation>95 % 区间按 delta 法计算（在曲线的标度上对称）。</translation>
    </message>
    <message>
        <source>95 % intervals by inversion of the curve&apos;s prediction band (asymmetric; &quot;&lt;x&quot; or &quot;&gt;x&quot; where the curve cannot bound an end).</source>
        <translation>95 % 区间由曲线预测带反推得出（不对称；曲线无法界定一端时记为&quot;&lt;x&quot;或&quot;&gt;x&quot;）。</translation>
    </message>
    <message>
        <source>layout: no standard wells (S1, S2, ...) were found.</source>
        <translation>板布局：未找到标准品孔（S1、S2……）。</translation>
    </message>
    <message>
        <source>standards: the levels are given twice, by the top concentration and step and by the table (S%1); with a top and a step the table holds only the controls&apos; nominal values (C:&lt;name&gt;).</source>
        <translation>标准品：浓度水平给出了两次，既由最高浓度和稀释步长给出，又由表格给出（S%1）；给出最高浓度和步长时，表格只包含质控品的标示浓度（C:&lt;名称&gt;）。</translation>
    </message>
    <message>
        <source>standards table: level S%1 of well %2 has no concentration.</source>
        <translation>标准品表：孔 %2 的浓度水平 S%1 没有浓度。</translation>
    </message>
    <message>
        <source>the reader wrote &quot;%1&quot;</source>
        <translation>酶标仪记录为&quot;%1&quot;</translation>
    </message>
    <message>
        <source>standard %1</source>
        <translation>标准品 %1</translation>
    </message>
    <message>
        <source>control %1</source>
        <translation>质控品 %1</translation>
    </message>
    <message>
        <source>sample %1</source>
        <translation>样品 %1</translation>
    </message>
    <message>
        <source>blanks</source>
        <translation>空白</translation>
    </message>
    <message>
        <source>standard %1 (%2)</source>
        <translation>标准品 %1（%2）</translation>
    </message>
    <message>
        <source>well %1</source>
        <translation>孔 %1</translation>
    </message>
    <message>
        <source>Logit-log needs one or more standards at concentration 0, where the response is highest.</source>
        <translation>Logit-log 需要一个或多个浓度为 0 的标准品，其响应值最高。</translation>
    </message>
    <message>
        <source>The response of the standards at concentration 0 must not be 0 for logit-log.</source>
        <translation>对于 logit-log，浓度为 0 的标准品的响应值不能为 0。</translation>
    </message>
    <message>
        <source>The fit did not converge to the set tolerance.</source>
        <translation>拟合未收敛到设定的容差。</translation>
    </message>
    <message>
        <source>The weights did not settle within 50 rounds of reweighting; the curve is the last round&apos;s.</source>
        <translation>权重在 50 轮重新加权内未稳定；曲线为最后一轮的结果。</translation>
    </message>
    <message>
        <source>a standard</source>
        <translation>某个标准品</translation>
    </message>
    <message>
        <source>standards: at least two standards with a response are needed to fit a curve.</source>
        <translation>标准品：拟合曲线至少需要两个有响应值的标准品。</translation>
    </message>
    <message>
        <source>standards: the X (concentration) transformation cannot be applied to the standard in %1.</source>
        <translation>标准品：X（浓度）变换无法应用于 %1 中的标准品。</translation>
    </message>
    <message>
        <source>standards: the Y (response) transformation cannot be applied to the standard in %1 (after the blank subtraction).</source>
        <translation>标准品：Y（响应值）变换无法应用于 %1 中的标准品（扣除空白之后）。</translation>
    </message>
    <message>
        <source>standards: the Y (response) transformation cannot be applied to the standard in %1.</source>
        <translation>标准品：Y（响应值）变换无法应用于 %1 中的标准品。</translation>
    </message>
    <message>
        <source>curve: there is not enough memory to fit %1.</source>
        <translation>曲线：内存不足，无法拟合%1。</translation>
    </message>
    <message>
        <source>the model list has entries 0 to 9 only.</source>
        <translation>模型列表只有第 0 至 9 项。</translation>
    </message>
    <message>
        <source>curve: weights and fixed parameters apply to the fitted models, not to the %1.</source>
        <translation>曲线：权重和固定参数只适用于拟合的模型，不适用于%1。</translation>
    </message>
    <message>
        <source>weighting %1: the standard in %2 has concentration 0, where 1/x and 1/x2 have no weight; exclude the zero standard or weight by the response (1/y, 1/y2).</source>
        <translation>加权 %1：%2 中的标准品浓度为 0，此处 1/x 和 1/x2 没有权重；请剔除零浓度标准品，或按响应值加权（1/y、1/y2）。</translation>
    </message>
    <message>
        <source>fixed parameters (%1): every parameter cannot be held, and each at most once.</source>
        <translation>固定参数（%1）：不能固定所有参数，且每个参数至多固定一次。</translation>
    </message>
    <message>
        <source>curve: an arithmetic error occurred while fitting %1; the standards may not suit this model.</source>
        <translation>曲线：拟合%1时出现算术错误；标准品可能不适合此模型。</translation>
    </message>
    <message>
        <source>no blank well (B) holds a number</source>
        <translation>没有空白孔（B）含有数值</translation>
    </message>
    <message>
        <source>only one blank well (B) holds a number</source>
        <translation>只有一个空白孔（B）含有数值</translation>
    </message>
    <message>
        <source>its response (%1) lies beyond the curve&apos;s low end</source>
        <translation>其响应值（%1）超出曲线的低端</translation>
    </message>
    <message>
        <source>its response (%1) lies beyond the curve&apos;s high end</source>
        <translation>其响应值（%1）超出曲线的高端</translation>
    </message>
    <message>
        <source>zero standard %1</source>
        <translation>零浓度标准品 %1</translation>
    </message>
    <message>
        <source>blank (B)</source>
        <translation>空白（B）</translation>
    </message>
    <message>
        <source>the %1 well %2 (%3) lies beyond the curve&apos;s high end; exclude it if it is a fault</source>
        <translation>%1孔 %2（%3）超出曲线的高端；如为故障请将其剔除</translation>
    </message>
    <message>
        <source>The %1 well(s) %2 read beyond the curve&apos;s zero-concentration end (or below zero) and count as concentration 0.</source>
        <translation>%1孔 %2 的读数超出曲线的零浓度端（或低于零），按浓度 0 计。</translation>
    </message>
    <message>
        <source>no blank (B) or zero standard well holds a number</source>
        <translation>没有空白（B）孔或零浓度标准品孔含有数值</translation>
    </message>
    <message>
        <source>only one %1 well holds a number</source>
        <translation>只有一个%1孔含有数值</translation>
    </message>
    <message>
        <source>no non-zero standard level holds a number</source>
        <translation>没有非零标准品浓度水平含有数值</translation>
    </message>
    <message>
        <source>the lowest standard %1 has fewer than two wells with a concentration</source>
        <translation>最低标准品 %1 有浓度的孔少于两个</translation>
    </message>
    <message>
        <source>no limit of blank</source>
        <translation>没有空白限</translation>
    </message>
    <message>
        <source>the precision profile is switched off</source>
        <translation>精密度曲线已关闭</translation>
    </message>
    <message>
        <source>the precision profile cannot be computed: the fit gives no standard errors</source>
        <translation>无法计算精密度曲线：拟合未给出标准误</translation>
    </message>
    <message>
        <source>the precision profile cannot be computed: it needs two different positive standard concentrations</source>
        <translation>无法计算精密度曲线：需要两个不同的正标准品浓度</translation>
    </message>
    <message>
        <source>the precision profile cannot be computed: the curve gives no CV at any concentration</source>
        <translation>无法计算精密度曲线：曲线在任何浓度都未给出 CV</translation>
    </message>
    <message>
        <source>The precision profile meets CV &lt;= %1 % nowhere between the standards: no concentration can be reported.</source>
        <translation>精密度曲线在标准品之间任何位置都未达到 CV &lt;= %1 %：无法报告任何浓度。</translation>
    </message>
    <message>
        <source>The limit of detection (%1) lies above the ULOQ (%2): no concentration can be reported.</source>
        <translation>检测限（%1）高于 ULOQ（%2）：无法报告任何浓度。</translation>
    </message>
    <message>
        <source>The precision profile&apos;s range (%1 to %2) does not overlap the passing standards (%3 to %4): no concentration can be reported.</source>
        <translation>精密度曲线的范围（%1 至 %2）与通过的标准品（%3 至 %4）不重叠：无法报告任何浓度。</translation>
    </message>
    <message>
        <source>The blanks&apos; limit of detection (response %1) lies beyond the whole curve: no concentration can be reported.</source>
        <translation>空白的检测限（响应值 %1）超出整条曲线：无法报告任何浓度。</translation>
    </message>
    <message>
        <source>no confidence interval for the %1: it has no parameter covariance</source>
        <translation>%1没有置信区间：它没有参数协方差</translation>
    </message>
    <message>
        <source>no confidence interval: the fit ended without statistics (status %1)</source>
        <translation>没有置信区间：拟合结束时没有统计量（状态 %1）</translation>
    </message>
    <message>
        <source>no well with a number</source>
        <translation>没有含数值的孔</translation>
    </message>
    <message>
        <source>The fit ended with status -1 (a singular system). The window accepts it without a word, but the parameters may be poorly determined and there are no standard errors or intervals.</source>
        <translation>拟合以状态 -1 结束（奇异方程组）。窗口不提示即接受该结果，但参数可能确定不佳，且没有标准误或区间。</translation>
    </message>
    <message>
        <source>The fit did not converge within 4000 iterations; the curve is the one the fit left.</source>
        <translation>拟合在 4000 次迭代内未收敛；曲线为拟合停止时的结果。</translation>
    </message>
    <message>
        <source>Parameter %1 = %2 sits at its bound of +-1e6.</source>
        <translation>参数 %1 = %2 位于其界限 +-1e6。</translation>
    </message>
    <message>
        <source>The standard error of %1 (%2) is larger than the parameter (%3); the curve does not pin it down.</source>
        <translation>%1 的标准误（%2）大于参数本身（%3）；曲线无法确定该参数。</translation>
    </message>
    <message>
        <source>The polynomial is not monotonic across the standards: one response can give two concentrations.</source>
        <translation>多项式在标准品范围内不单调：一个响应值可能对应两个浓度。</translation>
    </message>
    <message>
        <source>Only %1 non-zero standard levels hold a number; at least 6 are advised.</source>
        <translation>只有 %1 个非零标准品浓度水平含有数值；建议至少 6 个。</translation>
    </message>
    <message>
        <source>fixed parameter &quot;%1&quot;: the %2 has no parameters to hold.</source>
        <translation>固定参数&quot;%1&quot;：%2没有可固定的参数。</translation>
    </message>
    <message>
        <source>fixed parameter &quot;%1&quot;: the %2 has the parameters %3 (and bottom, top).</source>
        <translation>固定参数&quot;%1&quot;：%2的参数为 %3（以及 bottom、top）。</translation>
    </message>
    <message>
        <source>fixed parameter &quot;%1&quot;: the %2 has the parameters %3.</source>
        <translation>固定参数&quot;%1&quot;：%2的参数为 %3。</translation>
    </message>
    <message>
        <source>the slope of the replicates&apos; SD on their mean needs at least 3 standard levels with two or more wells that differ; %1 have them</source>
        <translation>复孔 SD 对其均值的斜率需要至少 3 个各有两个或以上不同孔值的标准品浓度水平；现有 %1 个</translation>
    </message>
    <message>
        <source>the standard levels&apos; mean responses do not differ</source>
        <translation>各标准品浓度水平的平均响应值没有差异</translation>
    </message>
    <message>
        <source>The comparison fits every model without the held parameters.</source>
        <translation>模型比较在拟合每个模型时不固定参数。</translation>
    </message>
    <message>
        <source>the fit failed</source>
        <translation>拟合失败</translation>
    </message>
    <message>
        <source>the fit did not converge within %1 iterations</source>
        <translation>拟合在 %1 次迭代内未收敛</translation>
    </message>
    <message>
        <source>the fit gives no statistics</source>
        <translation>拟合未给出统计量</translation>
    </message>
    <message>
        <source>the curve cannot be evaluated at every standard</source>
        <translation>曲线无法在每个标准品处求值</translation>
    </message>
    <message>
        <source>the curve passes through every standard: no spread to compare</source>
        <translation>曲线穿过每个标准品：没有可比较的离散度</translation>
    </message>
    <message>
        <source>too few standards for its parameters</source>
        <translation>标准品太少，不足以拟合其参数</translation>
    </message>
    <message>
        <source>no monotonic model could be fitted to the standards</source>
        <translation>没有单调模型能拟合这些标准品</translation>
    </message>
    <message>
        <source>%1 has the lowest AICc of the monotonic models</source>
        <translation>%1 在单调模型中 AICc 最低</translation>
    </message>
    <message>
        <source>%1 has the lowest AICc of the monotonic models; the F test finds need for the 5PL&apos;s asymmetry (F = %2, p = %3)</source>
        <translation>%1 在单调模型中 AICc 最低；F 检验表明需要 5PL 的不对称性（F = %2，p = %3）</translation>
    </message>
    <message>
        <source>%1 has the lowest AICc of the monotonic models; the F test finds no need for the 5PL&apos;s asymmetry (F = %2, p = %3)</source>
        <translation>%1 在单调模型中 AICc 最低；F 检验表明不需要 5PL 的不对称性（F = %2，p = %3）</translation>
    </message>
    <message>
        <source>%1 is within %2 of the lowest AICc (%3) with fewer parameters</source>
        <translation>%1 与最低 AICc（%3）相差在 %2 以内，且参数更少</translation>
    </message>
    <message>
        <source>%1 is within %2 of the lowest AICc (%3) with fewer parameters; the F test finds need for the 5PL&apos;s asymmetry (F = %4, p = %5)</source>
        <translation>%1 与最低 AICc（%3）相差在 %2 以内，且参数更少；F 检验表明需要 5PL 的不对称性（F = %4，p = %5）</translation>
    </message>
    <message>
        <source>%1 is within %2 of the lowest AICc (%3) with fewer parameters; the F test finds no need for the 5PL&apos;s asymmetry (F = %4, p = %5)</source>
        <translation>%1 与最低 AICc（%3）相差在 %2 以内，且参数更少；F 检验表明不需要 5PL 的不对称性（F = %4，p = %5）</translation>
    </message>
    <message>
        <source>precision profile: the target CV must be a number above 0 and at most 1000 %.</source>
        <translation>精密度曲线：目标 CV 必须是大于 0 且不超过 1000 % 的数。</translation>
    </message>
    <message>
        <source>blank subtraction was asked for, but no blank well (B) holds a number.</source>
        <translation>要求扣除空白，但没有空白孔（B）含有数值。</translation>
    </message>
    <message>
        <source>%1 standards have a negative X after the transformation (for example log10 of a concentration below 1); this curve is not meant for negative X and its fit may be meaningless. Use no transformation, or a concentration unit that keeps them at 1 or above.</source>
        <translation>%1 个标准品经变换后 X 为负（例如浓度低于 1 时取 log10）；此曲线不适用于负 X，拟合结果可能没有意义。请不做变换，或选用使浓度保持在 1 或以上的单位。</translation>
    </message>
    <message>
        <source>weighting power: its exponent cannot be estimated from the standards (%1); give it as power:&lt;exponent&gt;, for example power:0.8.</source>
        <translation>幂加权：无法从标准品估计其指数（%1）；请以 power:&lt;指数&gt; 给出，例如 power:0.8。</translation>
    </message>
    <message>
        <source>%1 standard level(s) cannot be placed on the transformed X axis (a zero concentration under a logarithm) and are left out of the fit.</source>
        <translation>%1 个标准品浓度水平无法置于变换后的 X 轴上（对零浓度取对数），未参与拟合。</translation>
    </message>
    <message>
        <source>The concentration of %1 is not above the limit of detection (%2): such a level cannot be told from a blank.</source>
        <translation>%1 的浓度不高于检测限（%2）：该浓度水平无法与空白区分。</translation>
    </message>
    <message>
        <source>The mean response of %1 is not above the blanks&apos; limit of detection (%2): such a level cannot be told from a blank.</source>
        <translation>%1 的平均响应值不高于空白的检测限（%2）：该浓度水平无法与空白区分。</translation>
    </message>
    <message>
        <source>The mean response of %1 is not below the blanks&apos; limit of detection (%2): such a level cannot be told from a blank.</source>
        <translation>%1 的平均响应值不低于空白的检测限（%2）：该浓度水平无法与空白区分。</translation>
    </message>
    <message>
        <source>from %1 to %2</source>
        <translation>从 %1 至 %2</translation>
    </message>
    <message>
        <source> and from %1 to %2</source>
        <translation> 及从 %1 至 %2</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>在范围内</translation>
    </message>
    <message>
        <source>below_lloq</source>
        <translation>低于定量下限</translation>
    </message>
    <message>
        <source>above_uloq</source>
        <translation>高于定量上限</translation>
    </message>
    <message>
        <source>below_curve</source>
        <translation>低于曲线范围</translation>
    </message>
    <message>
        <source>above_curve</source>
        <translation>高于曲线范围</translation>
    </message>
    <message>
        <source>ambiguous</source>
        <translation>结果不唯一</translation>
    </message>
    <message>
        <source>cv_high</source>
        <translation>CV 过高</translation>
    </message>
    <message>
        <source>invalid</source>
        <translation>无效</translation>
    </message>
    <message>
        <source>below_lod</source>
        <translation>低于检测限</translation>
    </message>
    <message>
        <source>out_of_limits</source>
        <translation>超出接受限</translation>
    </message>
    <message>
        <source>curve fitted</source>
        <translation>曲线已拟合</translation>
    </message>
    <message>
        <source>R squared</source>
        <translation>R 平方</translation>
    </message>
    <message>
        <source>standards within limits</source>
        <translation>标准品在限值内</translation>
    </message>
    <message>
        <source>standard levels</source>
        <translation>标准品浓度水平</translation>
    </message>
    <message>
        <source>controls</source>
        <translation>质控品</translation>
    </message>
    <message>
        <source>controls within limits</source>
        <translation>质控品在限值内</translation>
    </message>
    <message>
        <source>controls at each level</source>
        <translation>每个浓度水平的质控品</translation>
    </message>
    <message>
        <source>Assay: %1</source>
        <translation>检测项目：%1</translation>
    </message>
    <message>
        <source>Unit: %1</source>
        <translation>单位：%1</translation>
    </message>
    <message>
        <source>Lot: %1</source>
        <translation>批号：%1</translation>
    </message>
    <message>
        <source>Analyst: %1</source>
        <translation>分析人员：%1</translation>
    </message>
    <message>
        <source>Reviewer: %1</source>
        <translation>审核人：%1</translation>
    </message>
    <message>
        <source>Plate file: %1</source>
        <translation>板文件：%1</translation>
    </message>
    <message>
        <source>Curve: %1 (fit status %2, %3 points)</source>
        <translation>曲线：%1（拟合状态 %2，%3 个点）</translation>
    </message>
    <message>
        <source>   (held at this value)</source>
        <translation>   （固定于此值）</translation>
    </message>
    <message>
        <source>   SE %1   95% CI %2 .. %3</source>
        <translation>   SE %1   95% 置信区间 %2 .. %3</translation>
    </message>
    <message>
        <source>  weighting: %1</source>
        <translation>  加权：%1</translation>
    </message>
    <message>
        <source>  no standard errors for this fit, weighted R^2 = 1 - SSE/SST %1, window r^2 %2</source>
        <translation>  此拟合没有标准误，加权 R^2 = 1 - SSE/SST %1，窗口 r^2 %2</translation>
    </message>
    <message>
        <source>  no standard errors for this fit, R^2 = 1 - SSE/SST %1, window r^2 %2</source>
        <translation>  此拟合没有标准误，R^2 = 1 - SSE/SST %1，窗口 r^2 %2</translation>
    </message>
    <message>
        <source>  weighted residual SD %1 on %2 degrees of freedom, weighted R^2 = 1 - SSE/SST %3, window r^2 %4</source>
        <translation>  加权残差 SD %1，自由度 %2，加权 R^2 = 1 - SSE/SST %3，窗口 r^2 %4</translation>
    </message>
    <message>
        <source>  residual SD %1 on %2 degrees of freedom, R^2 = 1 - SSE/SST %3, window r^2 %4</source>
        <translation>  残差 SD %1，自由度 %2，R^2 = 1 - SSE/SST %3，窗口 r^2 %4</translation>
    </message>
    <message>
        <source>  replicates: %1</source>
        <translation>  复孔：%1</translation>
    </message>
    <message>
        <source>Standards</source>
        <translation>标准品</translation>
    </message>
    <message>
        <source>Standards (concentrations in%1)</source>
        <translation>标准品（浓度单位%1）</translation>
    </message>
    <message>
        <source>  level     nominal   n   mean resp  resp CV %  conc CV %   back-calc  recovery %  result</source>
        <translation>  水平      标示浓度  n   响应均值   响应 CV %  浓度 CV %  回算浓度    回收率 %    结果</translation>
    </message>
    <message>
        <source>pass</source>
        <translation>通过</translation>
    </message>
    <message>
        <source>FAIL: %1</source>
        <translation>不通过：%1</translation>
    </message>
    <message>
        <source>  id          n   mean resp  resp CV %  conc CV %  conc (well)  dilution  final conc       95% CI            status</source>
        <translation>  ID          n   响应均值   响应 CV %  浓度 CV %  孔内浓度     稀释倍数  最终浓度         95% 置信区间      状态</translation>
    </message>
    <message>
        <source> (recovery %1 %)</source>
        <translation>（回收率 %1 %）</translation>
    </message>
    <message>
        <source>Samples</source>
        <translation>样品</translation>
    </message>
    <message>
        <source>Samples (concentrations in%1)</source>
        <translation>样品（浓度单位%1）</translation>
    </message>
    <message>
        <source>Controls</source>
        <translation>质控品</translation>
    </message>
    <message>
        <source>Controls (concentrations in%1)</source>
        <translation>质控品（浓度单位%1）</translation>
    </message>
    <message>
        <source>Blanks: %1 wells, mean %2, SD %3</source>
        <translation>空白：%1 个孔，均值 %2，SD %3</translation>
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
        <source>Range: LLOQ %1%2, ULOQ %3%4</source>
        <translation>定量范围：LLOQ %1%2，ULOQ %3%4</translation>
    </message>
    <message>
        <source>; precision profile CV &lt;= %1 % %2</source>
        <translation>；精密度曲线 CV &lt;= %1 % %2</translation>
    </message>
    <message>
        <source>; %1, so it sets no limit</source>
        <translation>；%1，因此它不设定限值</translation>
    </message>
    <message>
        <source>Model comparison (the same standards and weights)</source>
        <translation>模型比较（相同的标准品和权重）</translation>
    </message>
    <message>
        <source>Fit health</source>
        <translation>拟合状况</translation>
    </message>
    <message>
        <source>Wells left out</source>
        <translation>未使用的孔</translation>
    </message>
    <message>
        <source>not measured: %1</source>
        <translation>未测得：%1</translation>
    </message>
    <message>
        <source>Note: %1</source>
        <translation>注：%1</translation>
    </message>
    <message>
        <source>Verdict: PASS</source>
        <translation>判定：通过</translation>
    </message>
    <message>
        <source>Verdict: FAIL</source>
        <translation>判定：不通过</translation>
    </message>
    <message>
        <source>[pass] %1: %2</source>
        <translation>[通过] %1：%2</translation>
    </message>
    <message>
        <source>[FAIL] %1: %2</source>
        <translation>[不通过] %1：%2</translation>
    </message>
    <message>
        <source>No model recommended: %1</source>
        <translation>无推荐模型：%1</translation>
    </message>
    <message>
        <source>%1 recommended: %2.</source>
        <translation>推荐 %1：%2。</translation>
    </message>
    <message>
        <source>model          k        AICc   delta   mean error %  max error %</source>
        <translation>模型           k        AICc   差值    平均误差 %    最大误差 %</translation>
    </message>
    <message>
        <source>  (%1 level(s) not read)</source>
        <translation>  （%1 个浓度水平未读出）</translation>
    </message>
    <message>
        <source>  (may turn: not recommended)</source>
        <translation>  （可能转折：不推荐）</translation>
    </message>
    <message>
        <source>4PL inside 5PL: F = %1 on %2 and %3 degrees of freedom, p = %4</source>
        <translation>4PL 嵌套于 5PL：F = %1，自由度 %2 和 %3，p = %4</translation>
    </message>
    <message>
        <source> (settled after %1 rounds of reweighting)</source>
        <translation>（经 %1 轮重新加权后稳定）</translation>
    </message>
    <message>
        <source>%1; held: %2</source>
        <translation>%1；固定：%2</translation>
    </message>
    <message>
        <source>no weighting advice: %1</source>
        <translation>无加权建议：%1</translation>
    </message>
    <message>
        <source>SD ~ mean^%1 (95 % CI %2 to %3, %4 levels): %5 suggested</source>
        <translation>SD ~ 均值^%1（95 % 置信区间 %2 至 %3，%4 个浓度水平）：建议 %5</translation>
    </message>
    <message>
        <source>no weighting</source>
        <translation>不加权</translation>
    </message>
    <message>
        <source>; the weighted residuals grow with the response (r = %1, p = %2)</source>
        <translation>；加权残差随响应值增大（r = %1，p = %2）</translation>
    </message>
    <message>
        <source>; the residuals grow with the response (r = %1, p = %2)</source>
        <translation>；残差随响应值增大（r = %1，p = %2）</translation>
    </message>
    <message>
        <source>; the weighted residuals do not grow with the response (r = %1, p = %2)</source>
        <translation>；加权残差不随响应值增大（r = %1，p = %2）</translation>
    </message>
    <message>
        <source>; the residuals do not grow with the response (r = %1, p = %2)</source>
        <translation>；残差不随响应值增大（r = %1，p = %2）</translation>
    </message>
    <message>
        <source>the limit of detection</source>
        <translation>检测限</translation>
    </message>
    <message>
        <source>the limit of detection, above %1</source>
        <translation>检测限，高于 %1</translation>
    </message>
    <message>
        <source>the precision profile</source>
        <translation>精密度曲线</translation>
    </message>
    <message>
        <source>the precision profile, above %1</source>
        <translation>精密度曲线，高于 %1</translation>
    </message>
    <message>
        <source>the precision profile, below %1</source>
        <translation>精密度曲线，低于 %1</translation>
    </message>
    <message>
        <source>cannot be computed: %1</source>
        <translation>无法计算：%1</translation>
    </message>
    <message>
        <source>no reason recorded</source>
        <translation>未记录原因</translation>
    </message>
    <message>
        <source>%1 (mean + 1.645 SD of the blanks&apos; responses, read from the curve)</source>
        <translation>%1（空白响应值的均值 + 1.645 SD，由曲线读出）</translation>
    </message>
    <message>
        <source>%1 blank wells</source>
        <translation>%1 个空白孔</translation>
    </message>
    <message>
        <source>%1 zero standard (%2) wells</source>
        <translation>%1 个零浓度标准品（%2）孔</translation>
    </message>
    <message>
        <source>%1 (95th percentile of the concentrations of %2)</source>
        <translation>%1（%2浓度的第 95 百分位数）</translation>
    </message>
    <message>
        <source>%1 (mean + 1.645 SD of the concentrations of %2)</source>
        <translation>%1（%2浓度的均值 + 1.645 SD）</translation>
    </message>
    <message>
        <source>%1 (mean + 3 SD of the blanks&apos; responses, read from the curve)</source>
        <translation>%1（空白响应值的均值 + 3 SD，由曲线读出）</translation>
    </message>
    <message>
        <source>%1 (limit of blank + 1.645 SD of %2&apos;s back-calculated well concentrations)</source>
        <translation>%1（空白限 + %2 各孔回算浓度的 1.645 SD）</translation>
    </message>
    <message>
        <source>%1: PASS; %2, R^2 %3; LLOQ %4, ULOQ %5; %6 samples%7%8</source>
        <translation>%1：通过；%2，R^2 %3；LLOQ %4，ULOQ %5；%6 个样品%7%8</translation>
    </message>
    <message>
        <source>%1: FAIL; %2, R^2 %3; LLOQ %4, ULOQ %5; %6 samples%7%8</source>
        <translation>%1：不通过；%2，R^2 %3；LLOQ %4，ULOQ %5；%6 个样品%7%8</translation>
    </message>
    <message>
        <source>; %1 rule(s) failed</source>
        <translation>；%1 条规则不通过</translation>
    </message>
    <message>
        <source> (+- %1 % for %2, at the LLOQ or ULOQ)</source>
        <translation>（%2 位于 LLOQ 或 ULOQ，限值为 +- %1 %）</translation>
    </message>
    <message>
        <source>; outside: %1</source>
        <translation>；超出范围：%1</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%2 个中的 %1 个</translation>
    </message>
    <message>
        <source>every well excluded by hand</source>
        <translation>所有孔均已手动剔除</translation>
    </message>
    <message>
        <source>its mean response cannot be read from the curve</source>
        <translation>其平均响应值无法从曲线读出</translation>
    </message>
    <message>
        <source>recovery %1 outside 100 +- %2 % (an end level)</source>
        <translation>回收率 %1 超出 100 +- %2 %（端点浓度水平）</translation>
    </message>
    <message>
        <source>recovery %1 outside 100 +- %2 %</source>
        <translation>回收率 %1 超出 100 +- %2 %</translation>
    </message>
    <message>
        <source>concentration CV %1 above %2 %</source>
        <translation>浓度 CV %1 高于 %2 %</translation>
    </message>
    <message>
        <source>CV %1 above %2 %</source>
        <translation>CV %1 高于 %2 %</translation>
    </message>
    <message>
        <source>recovery %1</source>
        <translation>回收率 %1</translation>
    </message>
    <message>
        <source>no concentration</source>
        <translation>无浓度</translation>
    </message>
    <message>
        <source>%1 (%2): %3 controls within</source>
        <translation>%1（%2）：%3质控品在范围内</translation>
    </message>
    <message>
        <source>not checked: the layout has no control wells</source>
        <translation>未检查：板布局中没有质控品孔</translation>
    </message>
    <message>
        <source>no nominal concentration for %1; give it in the standards table (C:&lt;name&gt;)</source>
        <translation>%1 没有标示浓度；请在标准品表中给出（C:&lt;名称&gt;）</translation>
    </message>
    <message>
        <source>no control can be judged (every one&apos;s wells are excluded)</source>
        <translation>没有可判定的质控品（每个质控品的孔均已剔除）</translation>
    </message>
    <message>
        <source>%1 controls (each control&apos;s concentration from the mean of its wells) within 100 +- %2 %%3 (at least %4 needed)%5</source>
        <translation>%1质控品（每个质控品的浓度取其各孔的均值）在 100 +- %2 %%3 以内（至少需要 %4）%5</translation>
    </message>
    <message>
        <source>at least %1 of the controls at each nominal concentration within 100 +- %2 %</source>
        <translation>每个标示浓度下至少 %1 的质控品在 100 +- %2 % 以内</translation>
    </message>
    <message>
        <source>failed: %1</source>
        <translation>不通过：%1</translation>
    </message>
    <message>
        <source>no number (&quot;%1&quot;)</source>
        <translation>无数值（&quot;%1&quot;）</translation>
    </message>
    <message>
        <source>%1: %2 wells within</source>
        <translation>%1：%2孔在范围内</translation>
    </message>
    <message>
        <source>no control well can be judged (every one is excluded)</source>
        <translation>没有可判定的质控品孔（全部已剔除）</translation>
    </message>
    <message>
        <source>%1 control wells within 100 +- %2 %%3 (at least %4 needed)%5</source>
        <translation>%1质控品孔在 100 +- %2 %%3 以内（至少需要 %4）%5</translation>
    </message>
    <message>
        <source>at least %1 of each control&apos;s wells within 100 +- %2 %</source>
        <translation>每个质控品至少 %1 的孔在 100 +- %2 % 以内</translation>
    </message>
    <message>
        <source>status 0</source>
        <translation>状态 0</translation>
    </message>
    <message>
        <source>the fit did not converge (status %1)</source>
        <translation>拟合未收敛（状态 %1）</translation>
    </message>
    <message>
        <source>the fit ended with status -1 (a singular system): the standards do not determine the curve&apos;s parameters</source>
        <translation>拟合以状态 -1 结束（奇异方程组）：标准品无法确定曲线参数</translation>
    </message>
    <message>
        <source>the fit ended with status %1</source>
        <translation>拟合以状态 %1 结束</translation>
    </message>
    <message>
        <source>R^2 = %1, at least %2</source>
        <translation>R^2 = %1，不低于 %2</translation>
    </message>
    <message>
        <source>R^2 = %1, below %2</source>
        <translation>R^2 = %1，低于 %2</translation>
    </message>
    <message>
        <source>R^2 cannot be computed (the standards&apos; responses do not vary, or the curve cannot be evaluated)</source>
        <translation>R^2 无法计算（标准品响应值没有变化，或曲线无法求值）</translation>
    </message>
    <message>
        <source>%1 non-zero levels pass (at least %2 needed)</source>
        <translation>%1非零浓度水平通过（至少需要 %2）</translation>
    </message>
    <message>
        <source>%1 non-zero levels pass (at least %2 needed); failed: %3</source>
        <translation>%1非零浓度水平通过（至少需要 %2）；不通过：%3</translation>
    </message>
    <message>
        <source>%1 passing non-zero levels (at least %2 needed)</source>
        <translation>%1 个非零浓度水平通过（至少需要 %2 个）</translation>
    </message>
    <message>
        <source>blank</source>
        <translation>空白</translation>
    </message>
</context>
<context>
    <name>Cli</name>
    <message>
        <source>titrelle-cli: cannot read %1</source>
        <translation>titrelle-cli：无法读取 %1</translation>
    </message>
    <message>
        <source>titrelle-cli: %1 is not UTF-8 text; it was read as Windows-1252 (Latin-1).</source>
        <translation>titrelle-cli：%1 不是 UTF-8 文本；已按 Windows-1252（Latin-1）读取。</translation>
    </message>
    <message>
        <source>titrelle-cli: %1 &quot;%2&quot;: give a number above %3.</source>
        <translation>titrelle-cli：%1&quot;%2&quot;：请给出大于 %3 的数。</translation>
    </message>
    <message>
        <source>titrelle-cli: %1 &quot;%2&quot;: give a number from %3.</source>
        <translation>titrelle-cli：%1&quot;%2&quot;：请给出不小于 %3 的数。</translation>
    </message>
    <message>
        <source>titrelle-cli: %1 &quot;%2&quot;: give a number above %3 and at most %4.</source>
        <translation>titrelle-cli：%1&quot;%2&quot;：请给出大于 %3 且不超过 %4 的数。</translation>
    </message>
    <message>
        <source>titrelle-cli: %1 &quot;%2&quot;: give a number from %3 to %4.</source>
        <translation>titrelle-cli：%1&quot;%2&quot;：请给出 %3 至 %4 之间的数。</translation>
    </message>
    <message>
        <source>titrelle-cli: cannot write %1</source>
        <translation>titrelle-cli：无法写入 %1</translation>
    </message>
    <message>
        <source>%1: fitted %2 (no plate)</source>
        <translation>%1：已拟合%2（无板）</translation>
    </message>
    <message>
        <source>(The cubic spline has no regression report.)</source>
        <translation>（三次样条没有回归报告。）</translation>
    </message>
    <message>
        <source>titrelle-cli: --fix: %1</source>
        <translation>titrelle-cli：--fix：%1</translation>
    </message>
    <message>
        <source>titrelle-cli: history: give the reason to leave run %1 out of the trends with --reason.</source>
        <translation>titrelle-cli：运行历史：请用 --reason 给出将批次 %1 排除在质控趋势之外的原因。</translation>
    </message>
    <message>
        <source>titrelle-cli: history: give the session file to write with --session.</source>
        <translation>titrelle-cli：运行历史：请用 --session 给出要写入的会话文件。</translation>
    </message>
    <message>
        <source>run  recorded              assay         lot         model  weighting  verdict  file</source>
        <translation>批次 记录时间              检测项目      批号        模型   加权       判定     文件</translation>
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
        <source>  (left out of the trends: %1)</source>
        <translation>  （未计入质控趋势：%1）</translation>
    </message>
    <message>
        <source>titrelle-cli: trends: the history holds no run of the assay &quot;%1&quot;.</source>
        <translation>titrelle-cli：质控趋势：运行历史中没有检测项目&quot;%1&quot;的批次。</translation>
    </message>
    <message>
        <source>QC trends of &quot;%1&quot;: %2 run(s)</source>
        <translation>&quot;%1&quot;的质控趋势：%2 个批次</translation>
    </message>
    <message>
        <source>%1: %2 point(s), target %3, SD %4 from %5 accepted run(s) (provisional)</source>
        <translation>%1：%2 个点，靶值 %3，SD %4，来自 %5 个已接受批次（暂定）</translation>
    </message>
    <message>
        <source>%1: %2 point(s), target %3, SD %4 from %5 accepted run(s)</source>
        <translation>%1：%2 个点，靶值 %3，SD %4，来自 %5 个已接受批次</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>（无）</translation>
    </message>
    <message>
        <source>No Westgard rule broken.</source>
        <translation>没有违反 Westgard 规则。</translation>
    </message>
    <message>
        <source>the session holds no plate to compare models on.</source>
        <translation>会话中没有可用于模型比较的板。</translation>
    </message>
    <message>
        <source>%1: the standards&apos; models (weighting %2)</source>
        <translation>%1：标准品的各模型（加权 %2）</translation>
    </message>
    <message>
        <source>titrelle-cli: %1: this titrelle-cli was built without Qt and cannot write a PDF report.</source>
        <translation>titrelle-cli：%1：此 titrelle-cli 构建时未带 Qt，无法写入 PDF 报告。</translation>
    </message>
    <message>
        <source>; QC: %1 Westgard rule(s) broken</source>
        <translation>；QC：违反 %1 条 Westgard 规则</translation>
    </message>
    <message>
        <source>the template session holds no plate set-up.</source>
        <translation>模板会话中没有板的设置。</translation>
    </message>
    <message>
        <source>titrelle-cli: batch: no reader file or session in %1.</source>
        <translation>titrelle-cli：批处理：%1 中没有酶标仪文件或会话。</translation>
    </message>
    <message>
        <source>cannot be read</source>
        <translation>无法读取</translation>
    </message>
    <message>
        <source>the session holds no plate</source>
        <translation>会话中没有板</translation>
    </message>
    <message>
        <source>a reader file needs the layout, standards and choices of a template session (--template)</source>
        <translation>酶标仪文件需要模板会话（--template）中的板布局、标准品和选项</translation>
    </message>
    <message>
        <source>titrelle-cli: --summary %1: give a .csv, .json or .xlsx file.</source>
        <translation>titrelle-cli：--summary %1：请给出 .csv、.json 或 .xlsx 文件。</translation>
    </message>
    <message>
        <source>an option lacks its value, or is given too many values</source>
        <translation>某个选项缺少取值，或取值过多</translation>
    </message>
    <message>
        <source>a required command, option or file is missing</source>
        <translation>缺少必需的命令、选项或文件</translation>
    </message>
    <message>
        <source>a value given is not one the option takes</source>
        <translation>给出的值不是该选项可接受的值</translation>
    </message>
    <message>
        <source>a value given is not of the kind the option takes</source>
        <translation>给出的值不是该选项所需的类型</translation>
    </message>
    <message>
        <source>the command line holds words that no command or option takes</source>
        <translation>命令行中含有任何命令或选项都不接受的词</translation>
    </message>
    <message>
        <source>options are given that do not go together</source>
        <translation>给出的选项不能同时使用</translation>
    </message>
    <message>
        <source>the command line cannot be read</source>
        <translation>无法读取命令行</translation>
    </message>
    <message>
        <source>titrelle-cli: %1; titrelle-cli --help lists the commands and their options.</source>
        <translation>titrelle-cli：%1；titrelle-cli --help 列出所有命令及其选项。</translation>
    </message>
    <message>
        <source>titrelle-cli: %1 (%2); titrelle-cli --help lists the commands and their options.</source>
        <translation>titrelle-cli：%1（%2）；titrelle-cli --help 列出所有命令及其选项。</translation>
    </message>
    <message>
        <source>titrelle-cli: %1: --plate %2: the file holds %3 plate.</source>
        <translation>titrelle-cli：%1：--plate %2：该文件只有 %3 块板。</translation>
    </message>
    <message>
        <source>titrelle-cli: %1: --plate %2: the file holds %3 plates.</source>
        <translation>titrelle-cli：%1：--plate %2：该文件只有 %3 块板。</translation>
    </message>
    <message>
        <source>plate: give the layout as --layout FILE; the file carries none.</source>
        <translation>板：请用 --layout 文件 给出板布局；该文件未带板布局。</translation>
    </message>
    <message>
        <source>plate: give the standards as --standards FILE or as --top and --step.</source>
        <translation>板：请用 --standards 文件 或 --top 和 --step 给出标准品。</translation>
    </message>
    <message>
        <source>%1: not analysed: %2</source>
        <translation>%1：未分析：%2</translation>
    </message>
    <message>
        <source>%1: not analysed (see above)</source>
        <translation>%1：未分析（见上文）</translation>
    </message>
</context>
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
    <name>History</name>
    <message>
        <source>%1: the disk is full; the runs recorded before are kept.</source>
        <translation>%1：磁盘已满；之前记录的批次均已保留。</translation>
    </message>
    <message>
        <source>%1: the history file cannot be written (it is read-only).</source>
        <translation>%1：无法写入运行历史文件（只读）。</translation>
    </message>
    <message>
        <source>%1: the history is in use by another program; try again.</source>
        <translation>%1：运行历史正被另一个程序使用；请稍后再试。</translation>
    </message>
    <message>
        <source>%1: %2.</source>
        <translation>%1：%2。</translation>
    </message>
    <message>
        <source>the history %1 cannot be opened: %2.</source>
        <translation>无法打开运行历史 %1：%2。</translation>
    </message>
    <message>
        <source>no memory</source>
        <translation>内存不足</translation>
    </message>
    <message>
        <source>the file %1 is not a Titrelle history (it is not an SQLite database, or it is damaged); it was left as it is.</source>
        <translation>文件 %1 不是 Titrelle 运行历史（不是 SQLite 数据库，或已损坏）；文件保持原样。</translation>
    </message>
    <message>
        <source>the file %1 is an SQLite database of another program, not a Titrelle history; it was left as it is.</source>
        <translation>文件 %1 是其他程序的 SQLite 数据库，不是 Titrelle 运行历史；文件保持原样。</translation>
    </message>
    <message>
        <source>the history %1 has schema version %2, written by a newer Titrelle; this one reads versions up to %3. It was left as it is.</source>
        <translation>运行历史 %1 的架构版本为 %2，由更新版本的 Titrelle 写入；本版本最高只能读取版本 %3。文件保持原样。</translation>
    </message>
    <message>
        <source>the history %1 cannot be brought up to date</source>
        <translation>无法更新运行历史 %1</translation>
    </message>
    <message>
        <source>no history is open.</source>
        <translation>没有打开的运行历史。</translation>
    </message>
    <message>
        <source>the run was not recorded in %1</source>
        <translation>批次未记录到 %1</translation>
    </message>
    <message>
        <source>the history cannot be read</source>
        <translation>无法读取运行历史</translation>
    </message>
    <message>
        <source>the run cannot be changed</source>
        <translation>无法更改该批次</translation>
    </message>
    <message>
        <source>the history has no run %1.</source>
        <translation>运行历史中没有批次 %1。</translation>
    </message>
    <message>
        <source>a target needs a mean and an SD above 0.</source>
        <translation>靶值需要大于 0 的均值和 SD。</translation>
    </message>
    <message>
        <source>the target cannot be set</source>
        <translation>无法设置靶值</translation>
    </message>
</context>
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
    <name>QcTrends</name>
    <message>
        <source>top</source>
        <translation>上渐近线</translation>
    </message>
    <message>
        <source>bottom</source>
        <translation>下渐近线</translation>
    </message>
    <message>
        <source>midpoint</source>
        <translation>中点</translation>
    </message>
    <message>
        <source>slope</source>
        <translation>斜率</translation>
    </message>
    <message>
        <source>R2</source>
        <translation>R2</translation>
    </message>
    <message>
        <source>blank mean</source>
        <translation>空白均值</translation>
    </message>
    <message>
        <source>control %1</source>
        <translation>质控品 %1</translation>
    </message>
    <message>
        <source>%1 (reject), %2: %3</source>
        <translation>%1（拒绝），%2：%3</translation>
    </message>
    <message>
        <source>%1 (warning), %2: %3</source>
        <translation>%1（警告），%2：%3</translation>
    </message>
    <message>
        <source>run %1 at %2 (z = %3) beyond 3 SD</source>
        <translation>批次 %1 为 %2（z = %3），超出 3 SD</translation>
    </message>
    <message>
        <source>run %1 at %2 (z = %3) beyond 2 SD</source>
        <translation>批次 %1 为 %2（z = %3），超出 2 SD</translation>
    </message>
    <message>
        <source>runs %1 beyond 2 SD on the same side</source>
        <translation>批次 %1 在同一侧超出 2 SD</translation>
    </message>
    <message>
        <source>runs %1 beyond 1 SD on the same side</source>
        <translation>批次 %1 在同一侧超出 1 SD</translation>
    </message>
    <message>
        <source>runs %1 on the same side of the target</source>
        <translation>批次 %1 位于靶值的同一侧</translation>
    </message>
    <message>
        <source>run %1 has %2 beyond 2 SD above</source>
        <translation>批次 %1 中 %2 高于 2 SD</translation>
    </message>
    <message>
        <source>run %1 has %2 beyond 2 SD below</source>
        <translation>批次 %1 中 %2 低于 2 SD</translation>
    </message>
    <message>
        <source>run %1 has %2 above 2 SD and %3 below 2 SD (a range of %4 SD)</source>
        <translation>批次 %1 中 %2 高于 2 SD 而 %3 低于 2 SD（极差 %4 SD）</translation>
    </message>
    <message>
        <source>QC against the history of runs without an assay name (run %2, recorded before; %3 run(s)): </source>
        <translation>对照无检测项目名称批次的运行历史进行 QC（批次 %2，之前已记录；%3 个批次）：</translation>
    </message>
    <message>
        <source>QC against the history of runs without an assay name (run %2; %3 run(s)): </source>
        <translation>对照无检测项目名称批次的运行历史进行 QC（批次 %2；%3 个批次）：</translation>
    </message>
    <message>
        <source>QC against the history of &quot;%1&quot; (run %2, recorded before; %3 run(s)): </source>
        <translation>对照&quot;%1&quot;的运行历史进行 QC（批次 %2，之前已记录；%3 个批次）：</translation>
    </message>
    <message>
        <source>QC against the history of &quot;%1&quot; (run %2; %3 run(s)): </source>
        <translation>对照&quot;%1&quot;的运行历史进行 QC（批次 %2；%3 个批次）：</translation>
    </message>
    <message>
        <source>no Westgard rule broken.</source>
        <translation>没有违反 Westgard 规则。</translation>
    </message>
    <message>
        <source>%1 rule(s) broken</source>
        <translation>违反 %1 条规则</translation>
    </message>
</context>
<context>
    <name>Readers</name>
    <message>
        <source>line %1, column %2</source>
        <translation>第 %1 行第 %2 列</translation>
    </message>
    <message>
        <source>line %1: %2 is no row of values, and no block marked by column numbers (1, 2, ...) and row letters (A, B, ...) follows it; remove the lines above the values, or export the plate with its row letters and column numbers.</source>
        <translation>第 %1 行：%2 不是一行数值，其后也没有以列号（1、2……）和行字母（A、B……）标记的数据块；请删除数值上方的行，或带行字母和列号导出该板。</translation>
    </message>
    <message>
        <source>line %1 above the plate&apos;s block was left out (%2).</source>
        <translation>板数据块上方的第 %1 行未使用（%2）。</translation>
    </message>
    <message>
        <source>line %1 below the plate&apos;s block was left out (%2).</source>
        <translation>板数据块下方的第 %1 行未使用（%2）。</translation>
    </message>
    <message>
        <source>lines %1-%2 above the plate&apos;s block were left out (%3, ...).</source>
        <translation>板数据块上方的第 %1-%2 行未使用（%3……）。</translation>
    </message>
    <message>
        <source>lines %1-%2 below the plate&apos;s block were left out (%3, ...).</source>
        <translation>板数据块下方的第 %1-%2 行未使用（%3……）。</translation>
    </message>
    <message>
        <source>%1: the values are separated by commas and seem to have decimal commas too (&quot;2,544&quot; reads as the two values 2 and 544); export the plate with tabs or semicolons between the values, or with a decimal point.</source>
        <translation>%1：数值以逗号分隔，且似乎也使用了小数逗号（&quot;2,544&quot;会读成 2 和 544 两个值）；请用制表符或分号分隔数值导出该板，或使用小数点。</translation>
    </message>
    <message>
        <source>%1: %2 holds both a point and a comma; write numbers without thousands separators.</source>
        <translation>%1：%2 同时含有小数点和逗号；请写不带千位分隔符的数。</translation>
    </message>
    <message>
        <source>the block mixes a decimal point (%1: %2) and a decimal comma (%3: %4); use one decimal mark throughout.</source>
        <translation>数据块中混用了小数点（%1：%2）和小数逗号（%3：%4）；请全部使用同一种小数符号。</translation>
    </message>
    <message>
        <source>%1: %2 could be a thousands group or a decimal comma, and no other number in the block tells which; write it with a point as decimal mark, or without the thousands comma.</source>
        <translation>%1：%2 可能是千位分组，也可能是小数逗号，且数据块中没有其他数能判断；请用小数点书写，或去掉千位逗号。</translation>
    </message>
    <message>
        <source>%1: %2 could be a thousands group or a decimal point, and no other number in the block tells which; write it with a decimal comma, or without the thousands point.</source>
        <translation>%1：%2 可能是千位分组，也可能是小数点，且数据块中没有其他数能判断；请用小数逗号书写，或去掉千位点。</translation>
    </message>
    <message>
        <source>%1: the text &quot;%2...&quot; has %3 characters; a label has at most %4.</source>
        <translation>%1：文本&quot;%2...&quot;有 %3 个字符；标签至多 %4 个字符。</translation>
    </message>
    <message>
        <source>%1: %2 is no standard level; levels are whole numbers from 0 to %3 (S1, S2, ...).</source>
        <translation>%1：%2 不是标准品浓度水平；浓度水平为 0 至 %3 的整数（S1、S2……）。</translation>
    </message>
    <message>
        <source>plate</source>
        <translation>板</translation>
    </message>
    <message>
        <source>the text has more than %1 lines; a plate has at most %2 rows, and a reader&apos;s export a few dozen lines beside them.</source>
        <translation>文本超过 %1 行；一块板至多 %2 行，酶标仪导出文件另外只有几十行。</translation>
    </message>
    <message>
        <source>no values were found.</source>
        <translation>未找到数值。</translation>
    </message>
    <message>
        <source>the block has %1 rows and %2 columns; a plate has at most %3 rows and %4 columns (1536 wells).</source>
        <translation>数据块有 %1 行 %2 列；一块板至多 %3 行 %4 列（1536 孔）。</translation>
    </message>
    <message>
        <source>The plate is not UTF-8 text; it was read as Windows-1252 (Latin-1), the code page of most reader software.</source>
        <translation>板数据不是 UTF-8 文本；已按 Windows-1252（Latin-1）读取，这是多数酶标仪软件使用的代码页。</translation>
    </message>
    <message>
        <source>%1 well holds no number and counts as invalid: %2.</source>
        <translation>%1 个孔没有数值，按无效计：%2。</translation>
    </message>
    <message>
        <source>%1 wells hold no number and count as invalid: %2.</source>
        <translation>%1 个孔没有数值，按无效计：%2。</translation>
    </message>
    <message>
        <source>%1 well holds text that is neither a number nor a reader&apos;s word and counts as invalid; check the export: %2.</source>
        <translation>%1 个孔含有既非数值也非酶标仪标记词的文本，按无效计；请检查导出文件：%2。</translation>
    </message>
    <message>
        <source>%1 wells hold text that is neither a number nor a reader&apos;s word and count as invalid; check the export: %2.</source>
        <translation>%1 个孔含有既非数值也非酶标仪标记词的文本，按无效计；请检查导出文件：%2。</translation>
    </message>
    <message>
        <source>layout</source>
        <translation>板布局</translation>
    </message>
    <message>
        <source>no wells were found.</source>
        <translation>未找到孔。</translation>
    </message>
    <message>
        <source>it has %1 rows and %2 columns; a plate has at most %3 rows and %4 columns.</source>
        <translation>它有 %1 行 %2 列；一块板至多 %3 行 %4 列。</translation>
    </message>
    <message>
        <source>%1 (well %2): %3 names no control; write C:&lt;name&gt;.</source>
        <translation>%1（孔 %2）：%3 没有给出质控品名称；请写 C:&lt;名称&gt;。</translation>
    </message>
    <message>
        <source>%1 (well %2): %3 is not a sample ID with a dilution factor above 0 (at most 1e9), such as P12@10.</source>
        <translation>%1（孔 %2）：%3 不是带大于 0（至多 1e9）稀释倍数的样品 ID，例如 P12@10。</translation>
    </message>
    <message>
        <source>The layout is not UTF-8 text; it was read as Windows-1252 (Latin-1), the code page of most reader software.</source>
        <translation>板布局不是 UTF-8 文本；已按 Windows-1252（Latin-1）读取，这是多数酶标仪软件使用的代码页。</translation>
    </message>
    <message>
        <source>standards table</source>
        <translation>标准品表</translation>
    </message>
    <message>
        <source>no standard levels were found.</source>
        <translation>未找到标准品浓度水平。</translation>
    </message>
    <message>
        <source>%1: %2 is neither a standard level S&lt;k&gt; nor a control C:&lt;name&gt;.</source>
        <translation>%1：%2 既不是标准品浓度水平 S&lt;k&gt;，也不是质控品 C:&lt;名称&gt;。</translation>
    </message>
    <message>
        <source>%1: %2 has no concentration.</source>
        <translation>%1：%2 没有浓度。</translation>
    </message>
    <message>
        <source>%1: %2 is not a concentration (a number of 0 or more).</source>
        <translation>%1：%2 不是浓度（0 或以上的数）。</translation>
    </message>
    <message>
        <source>%1: level S%2 is given twice.</source>
        <translation>%1：浓度水平 S%2 给出了两次。</translation>
    </message>
    <message>
        <source>%1: control %2 is given twice.</source>
        <translation>%1：质控品 %2 给出了两次。</translation>
    </message>
    <message>
        <source>The standards table is not UTF-8 text; it was read as Windows-1252 (Latin-1), the code page of most reader software.</source>
        <translation>标准品表不是 UTF-8 文本；已按 Windows-1252（Latin-1）读取，这是多数酶标仪软件使用的代码页。</translation>
    </message>
    <message>
        <source>standards</source>
        <translation>标准品</translation>
    </message>
    <message>
        <source>a serial dilution has 1 to %1 levels.</source>
        <translation>系列稀释有 1 至 %1 个浓度水平。</translation>
    </message>
    <message>
        <source>the top concentration must be a number above 0.</source>
        <translation>最高浓度必须是大于 0 的数。</translation>
    </message>
    <message>
        <source>the dilution step must be a number above 1 (2 halves each level).</source>
        <translation>稀释步长必须是大于 1 的数（2 表示每级减半）。</translation>
    </message>
    <message>
        <source>exclusion: %1 is not a well of the %2 x %3 plate.</source>
        <translation>剔除：%1 不是 %2 x %3 板上的孔。</translation>
    </message>
    <message>
        <source>%1 row and %2 column</source>
        <translation>%1 行 %2 列</translation>
    </message>
    <message>
        <source>%1 row and %2 columns</source>
        <translation>%1 行 %2 列</translation>
    </message>
    <message>
        <source>%1 rows and %2 column</source>
        <translation>%1 行 %2 列</translation>
    </message>
    <message>
        <source>%1 rows and %2 columns</source>
        <translation>%1 行 %2 列</translation>
    </message>
    <message>
        <source>layout: it has %1, but the plate has %2 (the layout is transposed); give a layout in the plate&apos;s shape, an empty cell for every unused well.</source>
        <translation>板布局：它有 %1，但板有 %2（板布局行列颠倒）；请按板的形状给出板布局，每个未用的孔留一个空单元格。</translation>
    </message>
    <message>
        <source>layout: it has %1, but the plate has %2; give a layout in the plate&apos;s shape, an empty cell for every unused well.</source>
        <translation>板布局：它有 %1，但板有 %2；请按板的形状给出板布局，每个未用的孔留一个空单元格。</translation>
    </message>
    <message>
        <source>plain block of values</source>
        <translation>普通数值块</translation>
    </message>
    <message>
        <source>key-value export with Layout and Results matrices</source>
        <translation>带 Layout 和 Results 矩阵的键值导出文件</translation>
    </message>
    <message>
        <source>block export (##BLOCKS, Plate: blocks ending in ~End)</source>
        <translation>分块导出文件（##BLOCKS，以 ~End 结束的 Plate: 块）</translation>
    </message>
    <message>
        <source>section CSV (Raw Data sections over column numbers)</source>
        <translation>分节 CSV（列号上方有 Raw Data 节）</translation>
    </message>
    <message>
        <source>multi-section CSV (Plate information, Results for ...)</source>
        <translation>多节 CSV（Plate information、Results for ……）</translation>
    </message>
    <message>
        <source>workbook (.xlsx) with plate matrices under &quot;&lt;&gt;&quot;</source>
        <translation>在&quot;&lt;&gt;&quot;下有板矩阵的工作簿（.xlsx）</translation>
    </message>
    <message>
        <source>workbook (.xlsx) with one well a row</source>
        <translation>每行一个孔的工作簿（.xlsx）</translation>
    </message>
    <message>
        <source>long table with one well a row</source>
        <translation>每行一个孔的长表</translation>
    </message>
    <message>
        <source>line %1, column %2 (cell %3 of the sheet &quot;%4&quot;)</source>
        <translation>第 %1 行第 %2 列（工作表&quot;%4&quot;的单元格 %3）</translation>
    </message>
    <message>
        <source>the file was taken for a %1 (format &quot;%2&quot;); reading stopped at %3: %4</source>
        <translation>文件被识别为%1（格式&quot;%2&quot;）；读取在%3处停止：%4</translation>
    </message>
    <message>
        <source>the file was taken for a %1 (format &quot;plain&quot;), as it shows none of the other formats&apos; marks; %2</source>
        <translation>文件被识别为%1（格式&quot;plain&quot;），因为它没有其他格式的标记；%2</translation>
    </message>
    <message>
        <source>the file was taken for a %1 (format &quot;plain&quot;); %2</source>
        <translation>文件被识别为%1（格式&quot;plain&quot;）；%2</translation>
    </message>
    <message>
        <source>the file was taken for a workbook (.xlsx); %1</source>
        <translation>文件被识别为工作簿（.xlsx）；%1</translation>
    </message>
    <message>
        <source>the file is a workbook (.xlsx), and its sheet &quot;%1&quot; holds neither a plate matrix (&quot;&lt;&gt;&quot; above the column numbers 1, 2, ... and rows A, B, ...) nor a list of wells (a header with a &quot;Well&quot; or &quot;Well positions&quot; column).</source>
        <translation>文件是工作簿（.xlsx），其工作表&quot;%1&quot;既没有板矩阵（列号 1、2……上方有&quot;&lt;&gt;&quot;，行为 A、B……），也没有孔列表（表头中有&quot;Well&quot;或&quot;Well positions&quot;列）。</translation>
    </message>
    <message>
        <source>The sheet &quot;%1&quot; of the workbook&apos;s %2 sheets was read.</source>
        <translation>读取了工作簿 %2 个工作表中的&quot;%1&quot;。</translation>
    </message>
    <message>
        <source>The file is not UTF-8 text; it was read as Windows-1252 (Latin-1).</source>
        <translation>文件不是 UTF-8 文本；已按 Windows-1252（Latin-1）读取。</translation>
    </message>
    <message>
        <source>the file was taken for %1 text; reading stopped at line %2, column %3: its last character is cut off (the text has an odd number of bytes).</source>
        <translation>文件被识别为 %1 文本；读取在第 %2 行第 %3 列处停止：最后一个字符被截断（文本字节数为奇数）。</translation>
    </message>
    <message>
        <source>the file has %1 bytes; a reader&apos;s export has far fewer (at most %2 MB are read).</source>
        <translation>文件有 %1 字节；酶标仪导出文件要小得多（至多读取 %2 MB）。</translation>
    </message>
    <message>
        <source>the file is an Excel 97-2003 workbook (.xls) or another compound document, which is not read; save it as an Excel workbook (.xlsx) or as text.</source>
        <translation>文件是 Excel 97-2003 工作簿（.xls）或其他复合文档，无法读取；请另存为 Excel 工作簿（.xlsx）或文本。</translation>
    </message>
    <message>
        <source>the file is a workbook (.xlsx) and cannot be read as a %1 (format &quot;%2&quot;); choose xlsx-matrix or xlsx-list.</source>
        <translation>文件是工作簿（.xlsx），不能按%1（格式&quot;%2&quot;）读取；请选择 xlsx-matrix 或 xlsx-list。</translation>
    </message>
    <message>
        <source>the file was taken for a %1 and holds no plate.</source>
        <translation>文件被识别为%1，但其中没有板。</translation>
    </message>
    <message>
        <source>the file holds %1 plates; at most %2 are read.</source>
        <translation>文件中有 %1 块板；至多读取 %2 块。</translation>
    </message>
    <message>
        <source>plate %1</source>
        <translation>板 %1</translation>
    </message>
    <message>
        <source>read %1</source>
        <translation>读数 %1</translation>
    </message>
    <message>
        <source> less reference %1</source>
        <translation> 减去参比 %1</translation>
    </message>
    <message>
        <source>the file holds one block of values and no reads by name; &quot;%1&quot; names none.</source>
        <translation>文件只有一个数值块，没有命名的读数；&quot;%1&quot;不对应任何读数。</translation>
    </message>
    <message>
        <source>the plate has no read &quot;%2&quot;; its reads are %3.</source>
        <translation>该板没有读数&quot;%2&quot;；其读数为 %3。</translation>
    </message>
    <message>
        <source>the plate &quot;%1&quot; has no read &quot;%2&quot;; its reads are %3.</source>
        <translation>板&quot;%1&quot;没有读数&quot;%2&quot;；其读数为 %3。</translation>
    </message>
    <message>
        <source>the plate has %4 reads at %2 nm; name one; its reads are %3.</source>
        <translation>该板在 %2 nm 有 %4 个读数；请指定其一；其读数为 %3。</translation>
    </message>
    <message>
        <source>the plate &quot;%1&quot; has %4 reads at %2 nm; name one; its reads are %3.</source>
        <translation>板&quot;%1&quot;在 %2 nm 有 %4 个读数；请指定其一；其读数为 %3。</translation>
    </message>
    <message>
        <source>the file holds %1 plate; there is no plate %2.</source>
        <translation>文件中有 %1 块板；没有第 %2 块板。</translation>
    </message>
    <message>
        <source>the file holds %1 plates; there is no plate %2.</source>
        <translation>文件中有 %1 块板；没有第 %2 块板。</translation>
    </message>
    <message>
        <source>the plate &quot;%1&quot; holds no read.</source>
        <translation>板&quot;%1&quot;没有读数。</translation>
    </message>
    <message>
        <source>reference: %1</source>
        <translation>参比：%1</translation>
    </message>
    <message>
        <source>The plate holds %2 reads (%3); the first, %4, was taken.</source>
        <translation>该板有 %2 个读数（%3）；已取第一个 %4。</translation>
    </message>
    <message>
        <source>The plate &quot;%1&quot; holds %2 reads (%3); the first, %4, was taken.</source>
        <translation>板&quot;%1&quot;有 %2 个读数（%3）；已取第一个 %4。</translation>
    </message>
    <message>
        <source>the read &quot;%1&quot; cannot be its own reference.</source>
        <translation>读数&quot;%1&quot;不能作为其自身的参比。</translation>
    </message>
    <message>
        <source>the read &quot;%1&quot; has %2 x %3 wells and its reference &quot;%4&quot; %5 x %6.</source>
        <translation>读数&quot;%1&quot;有 %2 x %3 个孔，而其参比&quot;%4&quot;有 %5 x %6 个。</translation>
    </message>
    <message>
        <source>%1 well has a value of the read %2 but none of the reference %3 and holds no number: %4.</source>
        <translation>%1 个孔有读数 %2 的值，但没有参比 %3 的值，因而没有数值：%4。</translation>
    </message>
    <message>
        <source>%1 wells have a value of the read %2 but none of the reference %3 and hold no number: %4.</source>
        <translation>%1 个孔有读数 %2 的值，但没有参比 %3 的值，因而没有数值：%4。</translation>
    </message>
    <message>
        <source>a plate has at most %1 columns.</source>
        <translation>一块板至多 %1 列。</translation>
    </message>
    <message>
        <source>the row %1 stands where row %2 belongs; a plate&apos;s rows go A, B, C, ...</source>
        <translation>行 %1 位于应为行 %2 的位置；板的行依次为 A、B、C……</translation>
    </message>
    <message>
        <source>a plate has at most %1 rows (A to AF).</source>
        <translation>一块板至多 %1 行（A 至 AF）。</translation>
    </message>
    <message>
        <source>%1 stands beyond the %2 columns numbered at line %3.</source>
        <translation>%1 位于第 %3 行所编号的 %2 列之外。</translation>
    </message>
    <message>
        <source>no row A follows the column numbers at line %1.</source>
        <translation>第 %1 行的列号下面没有行 A。</translation>
    </message>
    <message>
        <source>no column numbers (1, 2, ...) follow %1.</source>
        <translation>%1 之后没有列号（1、2……）。</translation>
    </message>
    <message>
        <source>the line under %1 should hold an empty cell and the column numbers 1, 2, ...</source>
        <translation>%1 下面一行应为一个空单元格加列号 1、2……</translation>
    </message>
    <message>
        <source>a plate has at most %1 rows.</source>
        <translation>一块板至多 %1 行。</translation>
    </message>
    <message>
        <source>a line that continues a row stands above row A.</source>
        <translation>延续某一行的行位于行 A 之上。</translation>
    </message>
    <message>
        <source>%1 stands beyond the %2 columns and the name in column %3.</source>
        <translation>%1 位于 %2 列及第 %3 列的名称之外。</translation>
    </message>
    <message>
        <source>the line names no read in column %1 (such as 450), after its %2 values.</source>
        <translation>该行在 %2 个数值之后的第 %1 列没有给出读数名称（例如 450）。</translation>
    </message>
    <message>
        <source>row A names the read %1 twice.</source>
        <translation>行 A 两次给出读数 %1。</translation>
    </message>
    <message>
        <source>row %1 names the read %2 where row A names %3.</source>
        <translation>行 %1 给出读数 %2，而行 A 在此处给出 %3。</translation>
    </message>
    <message>
        <source>row %1 names the read %2 where row A names no further read.</source>
        <translation>行 %1 给出读数 %2，而行 A 在此处没有更多读数。</translation>
    </message>
    <message>
        <source>row %1 has no line for the read %2, which row A has.</source>
        <translation>行 %1 没有读数 %2 的行，而行 A 有。</translation>
    </message>
    <message>
        <source>%1 (well %2, %3) is no number; Conc/Dil gives a standard&apos;s or control&apos;s concentration or a sample&apos;s dilution.</source>
        <translation>%1（孔 %2，%3）不是数值；Conc/Dil 给出标准品或质控品的浓度，或样品的稀释倍数。</translation>
    </message>
    <message>
        <source>%1 has the concentration %2 in well %3 and %4 in well %5.</source>
        <translation>%1 在孔 %3 中浓度为 %2，在孔 %5 中为 %4。</translation>
    </message>
    <message>
        <source>%1 (well %2, %3) is no dilution; a dilution is above 0.</source>
        <translation>%1（孔 %2，%3）不是稀释倍数；稀释倍数应大于 0。</translation>
    </message>
    <message>
        <source>the file is empty.</source>
        <translation>文件为空。</translation>
    </message>
    <message>
        <source>the file holds more than %1 plates.</source>
        <translation>文件中的板超过 %1 块。</translation>
    </message>
    <message>
        <source>the matrix %1 has %2 rows and %3 columns, the one above it %4 and %5.</source>
        <translation>矩阵 %1 有 %2 行 %3 列，而其上方的矩阵有 %4 行 %5 列。</translation>
    </message>
    <message>
        <source>the plate %1 has no Results block (a line &quot;Results&quot; above its matrix).</source>
        <translation>板 %1 没有 Results 块（矩阵上方的一行&quot;Results&quot;）。</translation>
    </message>
    <message>
        <source>the Layout has %1 rows and %2 columns, the Results %3 and %4.</source>
        <translation>Layout 有 %1 行 %2 列，而 Results 有 %3 行 %4 列。</translation>
    </message>
    <message>
        <source>%1: only plates exported in PlateFormat are read (the values as a plate&apos;s rows and columns); export the plate in plate format.</source>
        <translation>%1：只读取以 PlateFormat 导出的板（数值按板的行和列排列）；请按板格式导出该板。</translation>
    </message>
    <message>
        <source>%1 reads are not read; export the endpoint values of the plate.</source>
        <translation>不读取 %1 读数；请导出该板的终点值。</translation>
    </message>
    <message>
        <source>the Plate: line gives no number of wavelengths followed by the wavelengths (such as 2 and &quot;450 650&quot;).</source>
        <translation>Plate: 行没有给出波长个数及其后的波长（例如 2 和&quot;450 650&quot;）。</translation>
    </message>
    <message>
        <source>%1 is no first column of the plate.</source>
        <translation>%1 不是板的起始列。</translation>
    </message>
    <message>
        <source>%1 is no number of columns (1 to %2).</source>
        <translation>%1 不是列数（1 至 %2）。</translation>
    </message>
    <message>
        <source>the Plate: line gives no number of rows from 1 to %1.</source>
        <translation>Plate: 行没有给出 1 至 %1 的行数。</translation>
    </message>
    <message>
        <source>the line under &quot;Plate:&quot; should hold the column numbers from %1 in its third cell.</source>
        <translation>&quot;Plate:&quot;下面一行的第三个单元格应为从 %1 开始的列号。</translation>
    </message>
    <message>
        <source>the plate %1 has %2 of its %3 rows before &quot;~End&quot;.</source>
        <translation>板 %1 在&quot;~End&quot;之前只有其 %3 行中的 %2 行。</translation>
    </message>
    <message>
        <source>%1 stands where row %2 of the plate starts with an empty cell.</source>
        <translation>%1 位于板的第 %2 行应以空单元格开始的位置。</translation>
    </message>
    <message>
        <source>%1 stands in the empty cell between the values of two wavelengths; a row holds %2 values of each.</source>
        <translation>%1 位于两个波长数值之间的空单元格中；每行每个波长有 %2 个数值。</translation>
    </message>
    <message>
        <source>%1 stands beyond the %2 x %3 values of the row.</source>
        <translation>%1 位于该行 %2 x %3 个数值之外。</translation>
    </message>
    <message>
        <source>a line follows the plate&apos;s %1 rows before &quot;~End&quot;.</source>
        <translation>板的 %1 行之后、&quot;~End&quot;之前还有一行。</translation>
    </message>
    <message>
        <source>the file does not start with &quot;##BLOCKS=&quot;.</source>
        <translation>文件不以&quot;##BLOCKS=&quot;开头。</translation>
    </message>
    <message>
        <source>&quot;##BLOCKS=&quot; is followed by no number of blocks.</source>
        <translation>&quot;##BLOCKS=&quot;后面没有块数。</translation>
    </message>
    <message>
        <source>the block that starts at line %1 (%2) has no &quot;~End&quot; line.</source>
        <translation>从第 %1 行开始的块（%2）没有&quot;~End&quot;行。</translation>
    </message>
    <message>
        <source>Lines from line %1 on, after the last block (%2), were left out.</source>
        <translation>从第 %1 行起、最后一个块（%2）之后的行未使用。</translation>
    </message>
    <message>
        <source>the file holds no &quot;Plate:&quot; block.</source>
        <translation>文件中没有&quot;Plate:&quot;块。</translation>
    </message>
    <message>
        <source>The file announces %1 blocks (&quot;##BLOCKS= %1&quot;) and holds %2.</source>
        <translation>文件声明有 %1 个块（&quot;##BLOCKS= %1&quot;），实有 %2 个。</translation>
    </message>
    <message>
        <source>the column numbers under %1 should go 1, 2, 3, ...</source>
        <translation>%1 下面的列号应依次为 1、2、3……</translation>
    </message>
    <message>
        <source>no section such as &quot;Raw Data (450)&quot; above a row of column numbers 1, 2, ... was found.</source>
        <translation>没有找到位于列号 1、2……行上方的节，例如&quot;Raw Data (450)&quot;。</translation>
    </message>
    <message>
        <source>the line under %1 should hold an empty cell and the column numbers 01, 02, ...</source>
        <translation>%1 下面一行应为一个空单元格加列号 01、02……</translation>
    </message>
    <message>
        <source>no section &quot;Results for ...&quot; above a row of column numbers was found.</source>
        <translation>没有找到位于列号行上方的&quot;Results for ……&quot;节。</translation>
    </message>
    <message>
        <source>the column numbers right of &quot;&lt;&gt;&quot; should go 1, 2, 3, ...</source>
        <translation>&quot;&lt;&gt;&quot;右边的列号应依次为 1、2、3……</translation>
    </message>
    <message>
        <source>no plate matrix (&quot;&lt;&gt;&quot; above the column numbers 1, 2, ... and rows A, B, ...) was found.</source>
        <translation>没有找到板矩阵（列号 1、2……上方有&quot;&lt;&gt;&quot;，行为 A、B……）。</translation>
    </message>
    <message>
        <source>no header with a column of wells (&quot;Well&quot;, &quot;Well positions&quot;) was found.</source>
        <translation>没有找到含孔列（&quot;Well&quot;、&quot;Well positions&quot;）的表头。</translation>
    </message>
    <message>
        <source>the header names no column of values beside %1.</source>
        <translation>表头中 %1 旁没有数值列。</translation>
    </message>
    <message>
        <source>Lines above the table&apos;s header (line %1) were left out.</source>
        <translation>表头（第 %1 行）上方的行未使用。</translation>
    </message>
    <message>
        <source>the line has values but names no well.</source>
        <translation>该行有数值，但没有给出孔。</translation>
    </message>
    <message>
        <source>%1 is no well name such as A1 or A01.</source>
        <translation>%1 不是孔名，例如 A1 或 A01。</translation>
    </message>
    <message>
        <source>the well %1 lies beyond the largest plate (32 rows, 48 columns).</source>
        <translation>孔 %1 超出最大的板（32 行，48 列）。</translation>
    </message>
    <message>
        <source>the well %1 is listed twice, here and at line %2.</source>
        <translation>孔 %1 列出了两次，在此处和第 %2 行。</translation>
    </message>
    <message>
        <source>the well %1 of plate %3 is listed twice, here and at line %2.</source>
        <translation>板 %3 的孔 %1 列出了两次，在此处和第 %2 行。</translation>
    </message>
    <message>
        <source>no well follows the header.</source>
        <translation>表头之后没有孔。</translation>
    </message>
    <message>
        <source>the field &quot;%1&quot; is missing</source>
        <translation>缺少字段&quot;%1&quot;</translation>
    </message>
    <message>
        <source>the field &quot;%1&quot; should be a text</source>
        <translation>字段&quot;%1&quot;应为文本</translation>
    </message>
    <message>
        <source>the field &quot;%1&quot; should be true or false</source>
        <translation>字段&quot;%1&quot;应为 true 或 false</translation>
    </message>
    <message>
        <source>the field &quot;%1&quot; should be a number</source>
        <translation>字段&quot;%1&quot;应为数值</translation>
    </message>
    <message>
        <source>the field &quot;%1&quot; should be a whole number from %2 to %3</source>
        <translation>字段&quot;%1&quot;应为 %2 至 %3 的整数</translation>
    </message>
    <message>
        <source>the field &quot;%1&quot; should be a list of texts</source>
        <translation>字段&quot;%1&quot;应为文本列表</translation>
    </message>
    <message>
        <source>the field &quot;%1&quot; should be id or well</source>
        <translation>字段&quot;%1&quot;应为 id 或 well</translation>
    </message>
    <message>
        <source>the field &quot;%1&quot; should be concentration or response</source>
        <translation>字段&quot;%1&quot;应为 concentration 或 response</translation>
    </message>
    <message>
        <source>the field &quot;%1&quot; should be a list of rows</source>
        <translation>字段&quot;%1&quot;应为行的列表</translation>
    </message>
    <message>
        <source>the field &quot;%1&quot; should be one of %2</source>
        <translation>字段&quot;%1&quot;应为以下之一：%2</translation>
    </message>
    <message>
        <source>the field &quot;%1&quot; should be a list</source>
        <translation>字段&quot;%1&quot;应为列表</translation>
    </message>
    <message>
        <source>the field &quot;%1&quot; should be a number above 0 and at most 1000</source>
        <translation>字段&quot;%1&quot;应为大于 0 且不超过 1000 的数</translation>
    </message>
    <message>
        <source>the field &quot;%1&quot; should be value, text or empty</source>
        <translation>字段&quot;%1&quot;应为 value、text 或 empty</translation>
    </message>
    <message>
        <source>the field &quot;%1&quot; should be inversion or wald</source>
        <translation>字段&quot;%1&quot;应为 inversion 或 wald</translation>
    </message>
    <message>
        <source>the field &quot;%1&quot; should be none, 1/y, 1/y2, 1/x, 1/x2, power or power:&lt;exponent 0 to 5&gt;</source>
        <translation>字段&quot;%1&quot;应为 none、1/y、1/y2、1/x、1/x2、power 或 power:&lt;指数 0 至 5&gt;</translation>
    </message>
    <message>
        <source>the field &quot;%1&quot;: %2</source>
        <translation>字段&quot;%1&quot;：%2</translation>
    </message>
    <message>
        <source>the field &quot;%1&quot; should be ep17 or 3sd</source>
        <translation>字段&quot;%1&quot;应为 ep17 或 3sd</translation>
    </message>
    <message>
        <source>this is not a Titrelle session file: its lists and objects nest more than %1 levels deep (at byte %2).</source>
        <translation>这不是 Titrelle 会话文件：其列表和对象嵌套超过 %1 层（在第 %2 字节处）。</translation>
    </message>
    <message>
        <source>this is not a Titrelle session file: it is not valid JSON (%1).</source>
        <translation>这不是 Titrelle 会话文件：不是有效的 JSON（%1）。</translation>
    </message>
    <message>
        <source>this is not a Titrelle session file (it has no &quot;format&quot;: &quot;%1&quot;).</source>
        <translation>这不是 Titrelle 会话文件（没有 &quot;format&quot;: &quot;%1&quot;）。</translation>
    </message>
    <message>
        <source>this session file has format version %1, written by Titrelle %2; this Titrelle %3 reads versions up to %4. Open it with a newer Titrelle.</source>
        <translation>此会话文件的格式版本为 %1，由 Titrelle %2 写入；本 Titrelle %3 最高只能读取版本 %4。请用更新版本的 Titrelle 打开。</translation>
    </message>
    <message>
        <source>(unknown)</source>
        <translation>（未知）</translation>
    </message>
    <message>
        <source>the session file is damaged: %1.</source>
        <translation>会话文件已损坏：%1。</translation>
    </message>
    <message>
        <source>the file cannot be opened as a zip archive: %1</source>
        <translation>文件无法作为 zip 压缩包打开：%1</translation>
    </message>
    <message>
        <source>the file is no zip archive, as an .xlsx workbook is (%1)</source>
        <translation>文件不是 .xlsx 工作簿所用的 zip 压缩包（%1）</translation>
    </message>
    <message>
        <source>the part %1 of the workbook cannot be read: %2</source>
        <translation>无法读取工作簿的部件 %1：%2</translation>
    </message>
    <message>
        <source>the part %1 of the workbook holds %2 bytes; a reader&apos;s export holds far less.</source>
        <translation>工作簿的部件 %1 有 %2 字节；酶标仪导出文件要小得多。</translation>
    </message>
    <message>
        <source>the part %1 of the workbook is no well-formed XML: %2 at line %3, column %4 of that part.</source>
        <translation>工作簿的部件 %1 不是格式正确的 XML：%2，位于该部件第 %3 行第 %4 列。</translation>
    </message>
    <message>
        <source>the workbook has no part %1; it is no Excel workbook (.xlsx).</source>
        <translation>工作簿没有部件 %1；它不是 Excel 工作簿（.xlsx）。</translation>
    </message>
    <message>
        <source>the workbook lists no sheet.</source>
        <translation>工作簿没有列出任何工作表。</translation>
    </message>
    <message>
        <source>the workbook has no sheet &quot;%1&quot;; its sheets are %2.</source>
        <translation>工作簿没有工作表&quot;%1&quot;；其工作表为 %2。</translation>
    </message>
    <message>
        <source>the workbook names no part for the sheet &quot;%1&quot;.</source>
        <translation>工作簿没有给出工作表&quot;%1&quot;的部件。</translation>
    </message>
    <message>
        <source>the sheet &quot;%1&quot; has a cell with the reference &quot;%2&quot;, which is none.</source>
        <translation>工作表&quot;%1&quot;中有一个引用为&quot;%2&quot;的单元格，该引用无效。</translation>
    </message>
    <message>
        <source>cell %1 of the sheet &quot;%2&quot; points to shared string %3, which the workbook does not have.</source>
        <translation>工作表&quot;%2&quot;的单元格 %1 指向共享字符串 %3，而工作簿中没有该字符串。</translation>
    </message>
    <message>
        <source>the sheet &quot;%1&quot; reaches beyond %2 rows, %3 columns or %4 cells (cell %5); a reader&apos;s export is far smaller.</source>
        <translation>工作表&quot;%1&quot;超出 %2 行、%3 列或 %4 个单元格（单元格 %5）；酶标仪导出文件要小得多。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be written.</source>
        <translation>&quot;%1&quot;无法写入。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be written: %2.</source>
        <translation>&quot;%1&quot;无法写入：%2。</translation>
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
    <name>TrendChart</name>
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
