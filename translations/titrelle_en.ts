<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>Report</name>
    <message>
        <source>方程: </source>
        <translation>Equation: </translation>
    </message>
    <message>
        <source>直线回归</source>
        <translation>Linear regression</translation>
    </message>
    <message>
        <source>二次曲线回归</source>
        <translation>Quadratic regression</translation>
    </message>
    <message>
        <source>三次曲线回归</source>
        <translation>Cubic regression</translation>
    </message>
    <message>
        <source>指数曲线拟合</source>
        <translation>Exponential curve fit</translation>
    </message>
    <message>
        <source>Hill曲线拟合</source>
        <translation>Hill curve fit</translation>
    </message>
    <message>
        <source>Logistic曲线拟合</source>
        <translation>Logistic curve fit</translation>
    </message>
    <message>
        <source>一般形式的</source>
        <translation>General form of the </translation>
    </message>
    <message>
        <source>四参数Logistic曲线拟合</source>
        <translation>Four-parameter logistic curve fit</translation>
    </message>
    <message>
        <source>五参数Logistic曲线拟合</source>
        <translation>Five-parameter logistic curve fit</translation>
    </message>
    <message>
        <source>Logit-log 直线回归</source>
        <translation>Logit-log linear regression</translation>
    </message>
    <message>
        <source>令 p = OD/OD0,         q = 1 - p,<byte value="xd"/>
   y = ln (p / q),     x = lg (浓度),<byte value="xd"/>
其中: OD  为反应值,<byte value="xd"/>
      OD0 为浓度为 0 的反应值的均值,<byte value="xd"/>
则方程为:<byte value="xd"/>
</source>
        <translation>Let p = OD/OD0,        q = 1 - p,<byte value="xd"/>
    y = ln (p / q),     x = lg (concentration),<byte value="xd"/>
where OD  is the response<byte value="xd"/>
  and OD0 the mean response at concentration 0;<byte value="xd"/>
the equation is then:<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>           X    Y-反应值    Y-平均值 CV(%)    Y-计算值      Y-残差</source>
        <translation>           X  Y-Response      Y-Mean CV(%)    Y-Fitted  Y-Residual</translation>
    </message>
    <message>
        <source>数据个数  </source>
        <translation>Number of points  </translation>
    </message>
    <message>
        <source>残差平方和  </source>
        <translation>Residual sum of squares  </translation>
    </message>
</context>
<context>
    <name>Workbench</name>
    <message>
        <source>回归计算时出现运算错误, 可能您的数据不适合此回归模型. </source>
        <translation>An arithmetic error occurred in the regression; your data may not suit this regression model. </translation>
    </message>
    <message>
        <source>错误: 您输入的背景值不是有效的数字格式</source>
        <translation>Error: the background value you entered is not a valid number</translation>
    </message>
    <message>
        <source>您确定您真的要退出Titrelle吗?</source>
        <translation>Are you sure you want to quit Titrelle?</translation>
    </message>
    <message>
        <source>打开帮助文件时出现错误. <byte value="xd"/>请检查帮助文件是否存在, HTM文件是否有关联的应用程序, 等等.<byte value="xd"/>帮助文件应该在该程序文件所在文件夹下的\Help子文件夹中, 名字为EIA_Readme.htm    </source>
        <translation>An error occurred while opening the help file. <byte value="xd"/>Please check that the help file exists, that HTM files have an associated application, and so on.<byte value="xd"/>The help file should be in the Help subfolder of the program&apos;s folder, named EIA_Readme_en.htm    </translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>X (浓度/剂量)</source>
        <translation>X (conc./dose)</translation>
    </message>
    <message>
        <source>Y (反应值)</source>
        <translation>Y (response)</translation>
    </message>
    <message>
        <source>Y值  </source>
        <translation>Y  </translation>
    </message>
    <message>
        <source>Y值</source>
        <translation>Y value</translation>
    </message>
    <message>
        <source>X值</source>
        <translation>X value</translation>
    </message>
    <message>
        <source>X值  </source>
        <translation>X  </translation>
    </message>
    <message>
        <source>回归/拟合(&amp;R)</source>
        <translation>&amp;Regression/Fit</translation>
    </message>
    <message>
        <source>数据输入(&amp;R)</source>
        <translation>Data ent&amp;ry</translation>
    </message>
    <message>
        <source>曲线(&amp;R)</source>
        <translation>Cu&amp;rve</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>          Titrelle<byte value="xd"/><byte value="xd"/>            作者: The Titrelle developers<byte value="xd"/>            日期: 2006年4月<byte value="xd"/><byte value="xd"/>            联系: 请参阅帮助文件</source>
        <translation>          Titrelle<byte value="xd"/><byte value="xd"/>            Authors: The Titrelle developers<byte value="xd"/>            Date: April 2006<byte value="xd"/><byte value="xd"/>            Contact: see the help file</translation>
    </message>
    <message>
        <source>必须有两对以上数据才能进行回归计算.</source>
        <translation>At least two pairs of data are needed for a regression.</translation>
    </message>
    <message>
        <source>错误: 不能进行函数转换</source>
        <translation>Error: the transformation cannot be applied</translation>
    </message>
    <message>
        <source>错误: 您输入的不是有效的数字格式</source>
        <translation>Error: what you entered is not a valid number</translation>
    </message>
    <message>
        <source>程序计算时没有敛到预定的范围</source>
        <translation>The calculation did not converge within the required tolerance</translation>
    </message>
    <message>
        <source>必须有一个或几个X值为0的点, 该点的Y值为最大, 才能进行Logit-ln直线回归</source>
        <translation>Logit-ln regression needs one or more points with X = 0 whose Y is the largest</translation>
    </message>
    <message>
        <source>X值为0的点, 其Y值不能为0</source>
        <translation>The Y value of a point with X = 0 must not be 0</translation>
    </message>
    <message>
        <source>错误: 生成回归报告时出现算术错误 (数值溢出或无效运算), 报告未能生成.</source>
        <translation>Error: an arithmetic error (overflow or invalid operation) occurred while building the regression report; no report was made.</translation>
    </message>
    <message>
        <source>EIA_Readme.htm</source>
        <translation>EIA_Readme_en.htm</translation>
    </message>
    <message>
        <source>错误: 内存不足, 该操作未能完成.</source>
        <translation>Error: not enough memory; the operation was not completed.</translation>
    </message>
</context>
</TS>
