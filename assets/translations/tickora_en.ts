<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>AboutBox</name>
    <message>
        <location filename="../../app/about_box.cpp" line="+16"/>
        <source>版本 %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>会议、辩论、比赛与演讲计时器
https://tickora.app</source>
        <translation>A timer for meetings, debates, contests and talks
https://tickora.app</translation>
    </message>
</context>
<context>
    <name>BalloonHint</name>
    <message>
        <location filename="../../display/balloon_hint.cpp" line="+31"/>
        <source>Close</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>DisplayPage</name>
    <message>
        <location filename="../../dialog/display_page.ui" line="+12"/>
        <source>背景设置</source>
        <translation>Background</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>背景透明度</source>
        <translation>Opacity</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>仅非全屏模式有效
调整范围：20-255</source>
        <translation>Only when not full screen
Range: 20-255</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>背景颜色风格</source>
        <translation>Colour style</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>大正方形盒子(BigSquareBox)</source>
        <translation>Big square box</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>斜向下(DiagonalDown)</source>
        <translation>Diagonal down</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>斜向上(DiagonalUp)</source>
        <translation>Diagonal up</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>水平盒子(HorizontalBox)</source>
        <translation>Horizontal box</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>水平居中(HorizontalCenter)</source>
        <translation>Horizontal centre</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>水平向下(HorizontalEnd)</source>
        <translation>Horizontal end</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>正方形盒子(SquareBox)</source>
        <translation>Square box</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>垂直盒子(VerticalBox)</source>
        <translation>Vertical box</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>垂直居中(VerticalCenter)</source>
        <translation>Vertical centre</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>垂直向下(VerticalEnd)</source>
        <translation>Vertical end</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>背景图片风格</source>
        <translation>Picture style</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>(居中)Center</source>
        <translation>Centre</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>(裁剪)Clip</source>
        <translation>Clip</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>(填充)Fill</source>
        <translation>Fill</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>(拉伸)Stretch</source>
        <translation>Stretch</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>(平铺)Tiled</source>
        <translation>Tile</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>GIF文件</source>
        <translation>GIF file</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>GIF Files(*.gif)|*.gif</source>
        <translation>GIF files (*.gif)|*.gif</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>请选择GIF文件</source>
        <translation>Choose a GIF file</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>提示文字</source>
        <translation>Notes</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>自动停止后</source>
        <translation>Auto stop</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>停止后未超时</source>
        <translation>Stopped in time</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>停止后超时</source>
        <translation>Stopped over time</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>标题及时间</source>
        <translation>Titles and time</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>标题1</source>
        <translation>Title 1</translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+14"/>
        <location line="+34"/>
        <source>居中</source>
        <translation>Centre</translation>
    </message>
    <message>
        <location line="-43"/>
        <source>标题2</source>
        <translation>Title 2</translation>
    </message>
    <message>
        <location line="+14"/>
        <location line="+58"/>
        <source>时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <location line="-53"/>
        <source>分小于10时左侧</source>
        <translation>Minutes below 10</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>补零</source>
        <translation>Pad with 0</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>补空格</source>
        <translation>Pad with space</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>不补</source>
        <translation>No padding</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>字体</source>
        <translation>Font</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>标题一</source>
        <translation>Title 1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>设置顶端标题一的字体</source>
        <translation>Font of the top title 1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>标题二</source>
        <translation>Title 2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>设置顶端标题二的字体</source>
        <translation>Font of the top title 2</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>1、除非选择了渐变或纹理效果，否则此设置中的字体颜色无效，而是以视觉效果中的时间字体前景为准；
2、字号可以手工输入，300,500都行，以达到全屏显示时间效果</source>
        <translation>1. Unless a gradient or texture effect is chosen, the font colour here is not used: the time colour on the Looks page is.
2. You can type any font size, 300 or 500 for instance, to fill the screen with the time.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>提示</source>
        <translation>Notes</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>设置提示文字的字体</source>
        <translation>Font of the notes</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>阶段</source>
        <translation>Stage</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>设置阶段名称的字体</source>
        <translation>Font of the stage name</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>滚动</source>
        <translation>Marquee</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>设置滚动内容的字体</source>
        <translation>Font of the marquee</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>日程</source>
        <translation>Schedule</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>设置日程提前/落后一行的字体；准点时用此颜色，落后为红色，提前为绿色</source>
        <translation>Font of the ahead/behind line; on time it shows in this colour, behind in red, ahead in green</translation>
    </message>
</context>
<context>
    <name>EffectPage</name>
    <message>
        <location filename="../../dialog/effect_page.ui" line="+12"/>
        <source>时间字体前景</source>
        <translation>Time colour</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>双击全部设置为标准颜色
如果时间字体选择了渐变或纹理效果则无效</source>
        <translation>Double-click to set all to the standard colour
Not used when the time font has a gradient or texture</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>背景1</source>
        <translation>Back 1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>背景2</source>
        <translation>Back 2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>双击设置为纯色</source>
        <translation>Double-click for a plain colour</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>背景
闪烁</source>
        <translation>Flash</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>显示
图片</source>
        <translation>Show
picture</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>背景图片</source>
        <translation>Background picture</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>双击清除所有
程序目录文件可以只输入文件名称</source>
        <translation>Double-click to clear all
Files in the program folder need only their name</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>提示文字</source>
        <translation>Notes</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>双击清除所有</source>
        <translation>Double-click to clear all</translation>
    </message>
    <message>
        <location line="+25"/>
        <location line="+35"/>
        <location line="+35"/>
        <location line="+35"/>
        <location line="+35"/>
        <location line="+30"/>
        <location line="+35"/>
        <source>Image Files(*.bmp;*.jpg;*.jpeg;*.gif;*.emf;*.ico;*.pcx;*.ani;*.wmf)|*.bmp;*.jpg;*.jpeg;*.gif;*.emf;*.ico;*.pcx;*.ani;*.wmf</source>
        <translation>Image files (*.bmp;*.jpg;*.jpeg;*.gif;*.emf;*.ico;*.pcx;*.ani;*.wmf)|*.bmp;*.jpg;*.jpeg;*.gif;*.emf;*.ico;*.pcx;*.ani;*.wmf</translation>
    </message>
    <message>
        <location line="-204"/>
        <location line="+35"/>
        <location line="+35"/>
        <location line="+35"/>
        <location line="+35"/>
        <location line="+30"/>
        <location line="+35"/>
        <source>请选择背景文件</source>
        <translation>Choose a background picture</translation>
    </message>
</context>
<context>
    <name>LitePage1</name>
    <message>
        <location filename="../../lite/dialog/lite_page1.ui" line="+12"/>
        <source>计时模式</source>
        <translation>Timer mode</translation>
    </message>
    <message>
        <location line="+2"/>
        <source> 正计时</source>
        <translation> Count up</translation>
    </message>
    <message>
        <location line="+0"/>
        <source> 倒计时</source>
        <translation> Count down</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>热键设置</source>
        <translation>Hotkeys</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>开始
清零</source>
        <translation>Start
Clear</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>暂停
继续</source>
        <translation>Pause
Continue</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>启用热键</source>
        <translation>Use hotkeys</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>其他设置</source>
        <translation>Other</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>分隔符闪动</source>
        <translation>Blinking colon</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>时间标签的冒号随秒变动，注意：如个别字体出现左右晃动，请取消</source>
        <translation>The colon of the time blinks with the seconds. If the time shakes sideways in some font, turn this off.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>超时自动停止</source>
        <translation>Stop at overtime</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>不打勾将继续正计时</source>
        <translation>Not ticked: the count goes on into the overtime</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>显示提示</source>
        <translation>Show hints</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>分小于10时左侧</source>
        <translation>Minutes below 10</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>补零</source>
        <translation>Pad with 0</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>补空格</source>
        <translation>Pad with space</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>不补</source>
        <translation>No padding</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>背景透明度</source>
        <translation>Opacity</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>提示文字</source>
        <translation>Notes</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>开始</source>
        <translation>Start</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>报警</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>倒计时</source>
        <translation>Final seconds</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>超时</source>
        <translation>Overtime</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>自动停止后</source>
        <translation>Auto stop</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>停止后未超时</source>
        <translation>Stopped in time</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>停止后超时</source>
        <translation>Stopped over time</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>字体</source>
        <translation>Font</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>提示</source>
        <translation>Notes</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>标题一</source>
        <translation>Title 1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>标题二</source>
        <translation>Title 2</translation>
    </message>
</context>
<context>
    <name>LitePage2</name>
    <message>
        <location filename="../../lite/dialog/lite_page2.ui" line="+12"/>
        <source>时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>标准时间</source>
        <translation>Standard time</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+21"/>
        <source>分</source>
        <translation>min</translation>
    </message>
    <message>
        <location line="-13"/>
        <location line="+21"/>
        <location line="+13"/>
        <source>秒</source>
        <translation>s</translation>
    </message>
    <message>
        <location line="-29"/>
        <location line="+149"/>
        <source>报警</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <location line="-128"/>
        <location line="+163"/>
        <source>倒计时</source>
        <translation>Final seconds</translation>
    </message>
    <message>
        <location line="-147"/>
        <source>显示模式</source>
        <translation>Window mode</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>全屏</source>
        <translation>Full screen</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>仅时间</source>
        <translation>Time only</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>自定义大小</source>
        <translation>Custom size</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>非全屏时不能最小化</source>
        <translation>Stay on top when not full screen</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>宽</source>
        <translation>Width</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>高</source>
        <translation>Height</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>阶段效果</source>
        <translation>Phase looks</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>背景颜色</source>
        <translation>Background</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>背景图片</source>
        <translation>Background picture</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>双击清除所有
程序目录文件可以只输入文件名称</source>
        <translation>Double-click to clear all
Files in the program folder need only their name</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>显示图片</source>
        <translation>Show picture</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>时间颜色</source>
        <translation>Time colour</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>声音文件</source>
        <translation>Sound file</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>双击清除所有</source>
        <translation>Double-click to clear all</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>闪烁</source>
        <translation>Flash</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>开始</source>
        <translation>Start</translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+30"/>
        <location line="+35"/>
        <location line="+30"/>
        <source>Image Files(*.bmp;*.jpg;*.jpeg;*.gif;*.emf;*.ico;*.pcx;*.ani;*.wmf)|*.bmp;*.jpg;*.jpeg;*.gif;*.emf;*.ico;*.pcx;*.ani;*.wmf</source>
        <translation>Image files (*.bmp;*.jpg;*.jpeg;*.gif;*.emf;*.ico;*.pcx;*.ani;*.wmf)|*.bmp;*.jpg;*.jpeg;*.gif;*.emf;*.ico;*.pcx;*.ani;*.wmf</translation>
    </message>
    <message>
        <location line="-94"/>
        <location line="+30"/>
        <location line="+35"/>
        <location line="+30"/>
        <source>请选择背景文件</source>
        <translation>Choose a background picture</translation>
    </message>
    <message>
        <location line="-81"/>
        <location line="+30"/>
        <location line="+35"/>
        <location line="+30"/>
        <source>声音文件|*.wav;*.MID;*.midi</source>
        <translation>Sound files|*.wav;*.MID;*.midi</translation>
    </message>
    <message>
        <location line="-94"/>
        <location line="+30"/>
        <location line="+35"/>
        <location line="+30"/>
        <source>请选择要播放的文件(WAV)</source>
        <translation>Choose the file to play (WAV)</translation>
    </message>
    <message>
        <location line="-25"/>
        <source>超时</source>
        <translation>Overtime</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>顶端标题</source>
        <translation>Top titles</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>标题一</source>
        <translation>Title 1</translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+14"/>
        <source>居中</source>
        <translation>Centre</translation>
    </message>
    <message>
        <location line="-9"/>
        <source>标题二</source>
        <translation>Title 2</translation>
    </message>
</context>
<context>
    <name>MarqueePage</name>
    <message>
        <location filename="../../dialog/marquee_page.ui" line="+43"/>
        <location line="+1"/>
        <source>追加</source>
        <translation>Add</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+1"/>
        <source>修改</source>
        <translation>Change</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>内容追加‖</source>
        <translation>Append ‖ to the text</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>上移</source>
        <translation>Up</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>下移</source>
        <translation>Down</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>清除</source>
        <translation>Clear</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>导入</source>
        <translation>Import</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>导出</source>
        <translation>Export</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>滚动设置</source>
        <translation>Marquee</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>显示</source>
        <translation>Show</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>从左往右</source>
        <translation>Left to right</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>从右往左</source>
        <translation>Right to left</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>不滚动</source>
        <translation>Still</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>宽</source>
        <translation>Width</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>高</source>
        <translation>Height</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>延时</source>
        <translation>Delay</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+5"/>
        <source>越小速度越快</source>
        <translation>Smaller is faster</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>位移</source>
        <translation>Step</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+5"/>
        <source>越小幅度越小</source>
        <translation>Smaller moves less</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>清零自动下翻</source>
        <translation>Next message on clear</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>下次从此行开始:</source>
        <translation>Next start from line:</translation>
    </message>
</context>
<context>
    <name>SoundPage</name>
    <message>
        <location filename="../../dialog/sound_page.ui" line="+12"/>
        <source>声音文件</source>
        <translation>Sound file</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>双击清除所有
程序目录文件可以只输入文件名称</source>
        <translation>Double-click to clear all
Files in the program folder need only their name</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>声音文件|*.wav;*.MID;*.midi;*.mp3;*.wma;</source>
        <translation>Sound files|*.wav;*.MID;*.midi;*.mp3;*.wma;</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+6"/>
        <location line="+6"/>
        <location line="+6"/>
        <location line="+6"/>
        <source>请选择要播放的文件(WAV)</source>
        <translation>Choose the file to play (WAV)</translation>
    </message>
    <message>
        <location line="-19"/>
        <location line="+6"/>
        <location line="+6"/>
        <location line="+6"/>
        <location line="+6"/>
        <location line="+6"/>
        <location line="+6"/>
        <location line="+6"/>
        <location line="+6"/>
        <source>声音文件|*.wav;*.MID;*.midi;*.mp3;*.wma</source>
        <translation>Sound files|*.wav;*.MID;*.midi;*.mp3;*.wma</translation>
    </message>
    <message>
        <location line="-23"/>
        <location line="+6"/>
        <location line="+6"/>
        <location line="+6"/>
        <location line="+6"/>
        <source>请选择要播放的文件</source>
        <translation>Choose the file to play</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+7"/>
        <location line="+7"/>
        <location line="+7"/>
        <location line="+7"/>
        <location line="+7"/>
        <source>自定义声音</source>
        <translation>Sound file</translation>
    </message>
    <message>
        <location line="-35"/>
        <location line="+7"/>
        <location line="+7"/>
        <location line="+7"/>
        <location line="+7"/>
        <location line="+7"/>
        <source>系统报时</source>
        <translation>Spoken time</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>播放</source>
        <translation>Play</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>试听所选文件</source>
        <translation>Listen to the chosen file</translation>
    </message>
</context>
<context>
    <name>StageTimePage</name>
    <message>
        <location filename="../../dialog/stage_time_page.ui" line="+19"/>
        <location line="+26"/>
        <location line="+26"/>
        <location line="+26"/>
        <location line="+26"/>
        <source>分</source>
        <translation>min</translation>
    </message>
    <message>
        <location line="-93"/>
        <location line="+26"/>
        <location line="+26"/>
        <location line="+26"/>
        <location line="+26"/>
        <location line="+16"/>
        <source>秒</source>
        <translation>s</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>说明：

1、报警1-4是经过您设置的时间
动作，且需要从小到大依次设置。

2、读秒是距0:00还剩您设置的时
间时开始每秒播放声音或者报时。
</source>
        <translation>Notes:

1. Alarms 1-4 go off when the time
you set has passed; set them in
rising order.

2. Final seconds: with this much
time left before 0:00, a sound or
the spoken time plays every second.
</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>阶段</source>
        <translation>Stage</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>删除阶段</source>
        <translation>Delete the stage</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>阶段名称</source>
        <translation>Stage name</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>显示阶段名称</source>
        <translation>Show the stage name</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>保存时间</source>
        <translation>Save times</translation>
    </message>
</context>
<context>
    <name>SystemPage</name>
    <message>
        <location filename="../../dialog/system_page.ui" line="+20"/>
        <source>计时模式</source>
        <translation>Timer mode</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>正计时</source>
        <translation>Count up</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>倒计时</source>
        <translation>Count down</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>系统时间</source>
        <translation>System time</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>系统热键设置</source>
        <translation>System-wide hotkeys</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>启用热键</source>
        <translation>Use hotkeys</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>开始</source>
        <translation>Start/Clear</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>暂停/继续</source>
        <translation>Pause/Continue</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>获取焦点</source>
        <translation>Focus</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+10"/>
        <source>在本软件非激活模式下变为激活模式，以方便通过CTRL+n进行阶段切换</source>
        <translation>Brings the timer to the front so that Ctrl+n switches stages</translation>
    </message>
    <message>
        <location line="-1"/>
        <source>隐藏/显示</source>
        <translation>Hide/Show</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>闪烁提醒</source>
        <translation>Flash</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>黑屏</source>
        <translation>Black screen</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>日程</source>
        <translation>Schedule</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>计划开始</source>
        <translation>Planned start</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>时:分（空：第一阶段开始时）</source>
        <translation>H:MM (empty: when the first stage starts)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>计划结束 = 计划开始 + 各阶段标准时间之和</source>
        <translation>Planned end = planned start + the standard times of all stages</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>显示提前/落后</source>
        <translation>Show ahead/behind</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>在计时界面上显示比日程提前或落后多少（字体在“显示”页设置）</source>
        <translation>Show on the face how far ahead of or behind the schedule the programme runs (its font is set on the Display page)</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>其他设置</source>
        <translation>Other</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>分隔符闪动</source>
        <translation>Blinking colon</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>时间标签的冒号随秒变动，注意：如个别字体出现左右晃动，请取消</source>
        <translation>The colon of the time blinks with the seconds. If the time shakes sideways in some font, turn this off.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>自动校时</source>
        <translation>Follow the clock</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&#x3000;&#x3000;选择自动校时时，不论机器配置高低，时间准确性均能够得到保障，但是在比较低档的机器上系统繁忙时可能会有延缓、走时不匀现象；
&#x3000;&#x3000;不选择此选项时(推荐)，系统采用高精度原子钟，不会有延缓、走时不匀现象，但低档机器可能会有时差，15分钟左右可能会出现不超过5秒的时差。</source>
        <translation>Ticked: the count follows the system clock and stays accurate on any computer, but on a slow, busy computer the seconds may lag or step unevenly.
Not ticked (recommended): the count uses a high-precision timer and steps evenly, but a slow computer may drift by up to 5 seconds in about 15 minutes.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>显示提示</source>
        <translation>Show hints</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>关闭Hint提示</source>
        <translation>Turns the tool tips on or off</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>保存日志</source>
        <translation>Keep a log</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>将您的操作记录下来，方便您会后查看整理</source>
        <translation>Records what you do, to look through after the event</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>日期时间</source>
        <translation>Date and time</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>具体格式请参看帮助文件</source>
        <translation>See the help for the format codes</translation>
    </message>
    <message>
        <location line="+56"/>
        <source>显示模式</source>
        <translation>Window mode</translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+118"/>
        <source>全屏</source>
        <translation>Full screen</translation>
    </message>
    <message>
        <location line="-113"/>
        <source>仅时间
(幻灯片/漂浮)</source>
        <translation>Time only
(slide show)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>自定义大小</source>
        <translation>Custom size</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>非全屏时不能最小化</source>
        <translation>Stay on top when not full screen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>即使用&quot;显示桌面&quot;(Win+D)仍在最前面显示，可用于播放幻灯片等</source>
        <translation>Stays in front even after &quot;Show desktop&quot; (Win+D); useful over a slide show</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>仅时间时穿透</source>
        <translation>Click-through</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>在仅时间模式下，只保留时间，隐藏背景方框</source>
        <translation>In time-only mode, show just the digits and hide the background box</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>全屏到第二桌面</source>
        <translation>Full screen on 2nd monitor</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>宽</source>
        <translation>Width</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>高</source>
        <translation>Height</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>左</source>
        <translation>Left</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>上</source>
        <translation>Top</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>演讲者镜像</source>
        <translation>Speaker&apos;s mirror</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>在另一台显示器上再显示一份计时画面，供演讲者看（只读）</source>
        <translation>Show the timer again on another monitor, for the speaker (read-only)</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>显示镜像</source>
        <translation>Show the mirror</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>显示器</source>
        <translation>Monitor</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>1 为主显示器</source>
        <translation>1 is the primary monitor</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>仅时间</source>
        <translation>Time only</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>超时时动作</source>
        <translation>At overtime</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>无动作</source>
        <translation>Nothing</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>停  止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>系统报时模式</source>
        <translation>Spoken time</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>已用时间</source>
        <translation>Elapsed</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>剩余时间</source>
        <translation>Remaining</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>结束时报已用或超时</source>
        <translation>At stop, say the time used or overtime</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>幻灯片相关设置</source>
        <translation>Slide show</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>非全屏自动检测PPT播放</source>
        <translation>Follow slide shows when not full screen</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>超时结束PPT播放</source>
        <translation>End the show at overtime</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>超时</source>
        <translation>after</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>秒</source>
        <translation>s</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>提示：</source>
        <translation>Warn:</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>根据文件名自动调整阶段</source>
        <translation>Stage from the file name</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>请按PPT文件按阶段改名，确保文件名的第一个字符为阶段号</source>
        <translation>Name each presentation so that the first character of its file name is its stage number</translation>
    </message>
</context>
<context>
    <name>Tickora</name>
    <message>
        <location filename="../../engine/schedule_offset.cpp" line="+14"/>
        <source>落后 %1</source>
        <translation>%1 behind</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>提前 %1</source>
        <translation>%1 ahead</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>准点</source>
        <translation>on time</translation>
    </message>
    <message>
        <location filename="../../engine/timer_engine_count_to.cpp" line="+12"/>
        <source>系统时间模式下不能倒计时到某一时刻</source>
        <translation>The system-time mode cannot count down to a time of day</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>请输入有效的时刻，例如 16:30</source>
        <translation>Enter a valid time of day, such as 16:30</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 已经过去</source>
        <translation>%1 has already passed</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 距现在超过 24 小时</source>
        <translation>%1 is more than 24 hours away</translation>
    </message>
    <message>
        <location filename="../../display/layout/layout_texts.h" line="+39"/>
        <source>标题二</source>
        <translation>Title 2</translation>
    </message>
    <message>
        <location filename="../../dialog/colour_panel.cpp" line="+10"/>
        <source>双击更改</source>
        <translation>Double-click to change</translation>
    </message>
    <message>
        <location filename="../../dialog/display_page.cpp" line="+11"/>
        <location filename="../../display/layout/layout_texts.h" line="+1"/>
        <source>提示文字</source>
        <translation>Notes</translation>
    </message>
    <message>
        <location filename="../../dialog/effect_editor.cpp" line="+32"/>
        <location line="+7"/>
        <source>透明度</source>
        <translation>Opacity</translation>
    </message>
    <message>
        <location line="-6"/>
        <location line="+7"/>
        <source>模糊</source>
        <translation>Blur</translation>
    </message>
    <message>
        <location line="-6"/>
        <source>噪点</source>
        <translation>Noise</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>喷溅</source>
        <translation>Spray</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>角度</source>
        <translation>Angle</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>水平偏移</source>
        <translation>X offset</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>垂直偏移</source>
        <translation>Y offset</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>仅轮廓</source>
        <translation>Outline only</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>左右镜像</source>
        <translation>Mirror left-right</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>上下镜像</source>
        <translation>Mirror top-bottom</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>粗体</source>
        <translation>Bold</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>斜体</source>
        <translation>Italic</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>下划线</source>
        <translation>Underline</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>删除线</source>
        <translation>Strikeout</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>从左到右</source>
        <translation>Left to right</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>从右到左</source>
        <translation>Right to left</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>从上到下</source>
        <translation>Top to bottom</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>从下到上</source>
        <translation>Bottom to top</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>从中间到左右</source>
        <translation>Centre to sides</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>从中间到上下</source>
        <translation>Centre to top and bottom</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>平铺</source>
        <translation>Tile</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>拉伸</source>
        <translation>Stretch</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>居中</source>
        <translation>Centre</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>原样</source>
        <translation>Original</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tickora 12:34 标题</source>
        <translation>Tickora 12:34 Title</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>纹理图片</source>
        <translation>Texture picture</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>图片 (*.jpg *.jpeg *.png *.bmp *.gif *.JPG *.JPEG *.PNG *.BMP *.GIF)</source>
        <translation>Pictures (*.jpg *.jpeg *.png *.bmp *.gif *.JPG *.JPEG *.PNG *.BMP *.GIF)</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>字体与效果</source>
        <translation>Font and effects</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+7"/>
        <source>字体</source>
        <translation>Font</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>字号</source>
        <translation>Size</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+35"/>
        <source>颜色</source>
        <translation>Colour</translation>
    </message>
    <message>
        <location line="-21"/>
        <source>效果</source>
        <translation>Effects</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>阴影</source>
        <translation>Shadow</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>渐变</source>
        <translation>Gradient</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>起始</source>
        <translation>Start</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>结束</source>
        <translation>End</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>方向</source>
        <translation>Direction</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>纹理</source>
        <translation>Texture</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>图片…</source>
        <translation>Picture…</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>清除</source>
        <translation>Clear</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>方式</source>
        <translation>Style</translation>
    </message>
    <message>
        <location line="+23"/>
        <location filename="../../dialog/unt_Config.cpp" line="+106"/>
        <location filename="../../lite/dialog/lite_config.cpp" line="+109"/>
        <source>确 定</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../dialog/unt_Config.cpp" line="+3"/>
        <location filename="../../lite/dialog/lite_config.cpp" line="+3"/>
        <source>取 消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location line="+108"/>
        <source>无法读取图片</source>
        <translation>Cannot read the picture</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>无图片</source>
        <translation>No picture</translation>
    </message>
    <message>
        <location filename="../../dialog/marquee_page.cpp" line="+12"/>
        <source>导入滚动信息</source>
        <translation>Import marquee messages</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>导出滚动信息</source>
        <translation>Export marquee messages</translation>
    </message>
    <message>
        <location filename="../../dialog/phase_rows.h" line="+13"/>
        <source> 标准
(开始)</source>
        <translation> Standard
(start)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>报警1</source>
        <translation>Alarm 1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>报警2</source>
        <translation>Alarm 2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>报警3</source>
        <translation>Alarm 3</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>报警4</source>
        <translation>Alarm 4</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>读秒</source>
        <translation>Final seconds</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../lite/dialog/lite_config.cpp" line="-65"/>
        <source>超时</source>
        <translation>Overtime</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../engine/command_texts.h" line="+22"/>
        <source>暂停</source>
        <translation>Pause</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../engine/command_texts.h" line="+1"/>
        <source>继续</source>
        <translation>Continue</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../display/layout/layout_texts.h" line="-25"/>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <location filename="../../dialog/sound_page.cpp" line="+21"/>
        <source>开始声音文件</source>
        <translation>Start sound file</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>报警1声音文件</source>
        <translation>Alarm 1 sound file</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>报警2声音文件</source>
        <translation>Alarm 2 sound file</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>报警3声音文件</source>
        <translation>Alarm 3 sound file</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>报警4声音文件</source>
        <translation>Alarm 4 sound file</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>读秒声音文件</source>
        <translation>Final seconds sound file</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>超时声音文件</source>
        <translation>Overtime sound file</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>暂停声音文件</source>
        <translation>Pause sound file</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>继续声音文件</source>
        <translation>Continue sound file</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>停止声音文件</source>
        <translation>Stop sound file</translation>
    </message>
    <message>
        <location filename="../../dialog/stage_page_logic.cpp" line="+31"/>
        <location filename="../../engine/timer_engine.cpp" line="+418"/>
        <location filename="../../lite/lite_settings.h" line="+10"/>
        <source>标准时间不能为零！</source>
        <translation>The standard time cannot be zero.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>请从报警1到报警4依次勾选！</source>
        <translation>Please tick the alarms in order, from alarm 1 to alarm 4.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>[报警%1]时间不能为0或大于等于[标准]时间！</source>
        <translation>The time of [Alarm %1] cannot be 0 or reach the [Standard] time.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>请注意：报警时间是&quot;经过&quot;您设置的时间动作。<byte value="xd"/>
<byte value="xd"/>
请检查：[报警n]不能大于等于[报警n+1]</source>
        <translation>Please note: an alarm goes off when the time you set has &quot;passed&quot;.<byte value="xd"/>
<byte value="xd"/>
Please check: [Alarm n] must be less than [Alarm n+1].</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>[读秒]时间不能大于等于[标准时间-报警%1]</source>
        <translation>The [Final seconds] must be less than [Standard time - Alarm %1].</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>阶段1不能被删除！</source>
        <translation>Stage 1 cannot be deleted.</translation>
    </message>
    <message>
        <location filename="../../dialog/system_page.cpp" line="+32"/>
        <source>复&#x3000;位</source>
        <translation>Restart</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>下阶段</source>
        <translation>Next stage</translation>
    </message>
    <message>
        <location line="+59"/>
        <source>计划开始时间“%1”无效，请填写时:分，例如 9:00，或留空。</source>
        <translation>The planned start “%1” is not a time. Enter hours:minutes, such as 9:00, or leave it empty.</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>这个桌面替程序管理热键：请在桌面的快捷键设置中更改。</source>
        <translation>This desktop manages the program&apos;s hotkeys: change them in the desktop&apos;s shortcut settings.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>桌面设定：%1</source>
        <translation>Desktop: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>无</source>
        <translation>none</translation>
    </message>
    <message>
        <location filename="../../dialog/unt_Config.cpp" line="-72"/>
        <location filename="../../display/layout/layout_texts.h" line="+11"/>
        <location filename="../../lite/dialog/lite_config.cpp" line="+17"/>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>阶段/时间</source>
        <translation>Stages/Time</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>视觉效果</source>
        <translation>Looks</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>声音效果</source>
        <translation>Sounds</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>系统</source>
        <translation>System</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>阶段/时间/效果</source>
        <translation>Stages/Time/Effects</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>显示</source>
        <translation>Display</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>滚动/动态标题二</source>
        <translation>Marquee/Title 2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>远程</source>
        <translation>Remote</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>幻灯片/&#x3000;漂浮模式</source>
        <translation>Slide show/floating</translation>
    </message>
    <message>
        <location line="+2"/>
        <location filename="../../lite/dialog/lite_config.cpp" line="+32"/>
        <source>直接帮您设置为适合播放幻灯片的模式</source>
        <translation>Sets up the timer for a slide show in one click</translation>
    </message>
    <message>
        <location filename="../../display/gif_view.cpp" line="+27"/>
        <source>无法解码</source>
        <translation>cannot decode</translation>
    </message>
    <message>
        <location line="+91"/>
        <source>无法显示GIF文件“%1”：%2</source>
        <translation>Cannot show the GIF file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <location filename="../../display/layout/layout_texts.h" line="-9"/>
        <source>复位</source>
        <translation>Restart</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>阶段选择</source>
        <translation>Stages</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>按钮</source>
        <translation>Buttons</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>静音</source>
        <translation>Mute</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>报时</source>
        <translation>Announce time</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>LCD(电子钟)</source>
        <translation>LCD (digital clock)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>允许调整</source>
        <translation>Adjust mode</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>允许调整位置与字体大小</source>
        <translation>Allow moving labels and changing font sizes</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>智能调整</source>
        <translation>Smart layout</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>最小化</source>
        <translation>Minimise</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>关于 Tickora</source>
        <translation>About Tickora</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>退出</source>
        <translation>Quit</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>常见问题</source>
        <translation>FAQ</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>右键更多选项...
双击空白处 开始/停止</source>
        <translation>Right-click for more options...
Double-click an empty spot to start/stop</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>双击暂停/继续</source>
        <translation>Double-click to pause/continue</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>双击开始/停止</source>
        <translation>Double-click to start/stop</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>界面太小，无法正常显示所有按钮，已取消按钮显示！</source>
        <translation>The window is too small to show all buttons; the buttons are hidden.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>请先停止计时！</source>
        <translation>Please stop the timer first.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>无法读取时间的纹理图片，已保留原来的纹理。</source>
        <translation>Cannot read the texture picture of the time; the previous texture is kept.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>操作日志无法写入，本次运行的记录不会保存：
</source>
        <translation>Cannot write the operation log; this run will not be recorded:
</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>右键菜单中选中“调整”后
双击居中
单击拖动
或单击选中后：
Ctrl+←：左移
Ctrl+→：右移
Ctrl+↑：上移
Ctrl+↓：下移
Ctrl+F11：减小字号
Ctrl+F12：增大字号</source>
        <translation>With &quot;Adjust mode&quot; ticked in the right-click menu:
double-click to centre,
drag to move,
or click to select, then:
Ctrl+←: move left
Ctrl+→: move right
Ctrl+↑: move up
Ctrl+↓: move down
Ctrl+F11: smaller font
Ctrl+F12: larger font</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>右键菜单中选中“调整”后
单击拖动
或单击选中后：
Ctrl+←：左移
Ctrl+→：右移
Ctrl+↑：上移
Ctrl+↓：下移
Ctrl+F11：减小字号
Ctrl+F12：增大字号</source>
        <translation>With &quot;Adjust mode&quot; ticked in the right-click menu:
drag to move,
or click to select, then:
Ctrl+←: move left
Ctrl+→: move right
Ctrl+↑: move up
Ctrl+↓: move down
Ctrl+F11: smaller font
Ctrl+F12: larger font</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>右键菜单中选中“调整”后
单击选中后：
Ctrl+←：左移
Ctrl+→：右移
Ctrl+↑：上移
Ctrl+↓：下移
Ctrl+F11：减小字号
Ctrl+F12：增大字号</source>
        <translation>With &quot;Adjust mode&quot; ticked in the right-click menu,
click to select, then:
Ctrl+←: move left
Ctrl+→: move right
Ctrl+↑: move up
Ctrl+↓: move down
Ctrl+F11: smaller font
Ctrl+F12: larger font</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>左键拖动位置
“设置”-&gt;“显示”-&gt;“GIF文件”选择文件或置空</source>
        <translation>Drag with the left button to move
Choose or clear the file in &quot;Settings&quot; -&gt; &quot;Display&quot; -&gt; &quot;GIF file&quot;</translation>
    </message>
    <message>
        <location filename="../../display/layout/popup_menu.cpp" line="+13"/>
        <source>调整时间</source>
        <translation>Adjust time</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>倒计时到…</source>
        <translation>Count down to…</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../desktop/global_hotkeys.cpp" line="+38"/>
        <source>闪烁提醒</source>
        <translation>Flash</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>黑屏</source>
        <translation>Black screen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>+1 分钟</source>
        <translation>+1 minute</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>-1 分钟</source>
        <translation>-1 minute</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>+10 秒</source>
        <translation>+10 seconds</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>-10 秒</source>
        <translation>-10 seconds</translation>
    </message>
    <message>
        <location filename="../../display/lcd_font.cpp" line="+73"/>
        <source>无法写入电子钟字体文件“%1”：%2
本次运行仍可使用程序内置的字体。</source>
        <translation>Cannot write the LCD font file &quot;%1&quot;: %2
The built-in font is used for this run.</translation>
    </message>
    <message>
        <location filename="../../display/looks/phase_looks.h" line="+49"/>
        <source>Quenby提示：</source>
        <translation>Quenby notice:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>您所选择的字体,其空格与冒号的宽度不相等，已取消分隔符闪动！</source>
        <translation>In the font you chose, the space and the colon differ in width; the blinking separator is turned off.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>无法读取背景图片，已改用渐变背景：</source>
        <translation>Cannot read the background picture; a gradient is used instead: </translation>
    </message>
    <message>
        <location filename="../../display/marquee/import_export.cpp" line="+84"/>
        <source>无法打开文件“%1”：这不是普通文件。</source>
        <translation>Cannot open the file &quot;%1&quot;: it is not a regular file.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>无法打开文件“%1”：%2</source>
        <translation>Cannot open the file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>文件过大，只导入了前 %1 条滚动信息。</source>
        <translation>The file is too large; only the first %1 marquee messages were imported.</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+3"/>
        <source>无法写入文件“%1”：%2</source>
        <translation>Cannot write the file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <location filename="../../display/marquee/marquee_list.cpp" line="+23"/>
        <source>上一个</source>
        <translation>Previous</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>末一条</source>
        <translation>Last</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>第一条</source>
        <translation>First</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>定位</source>
        <translation>Go to</translation>
    </message>
    <message>
        <location line="+120"/>
        <source>双击到下一个
右键更多
%1/%2</source>
        <translation>Double-click for the next one
Right-click for more
%1/%2</translation>
    </message>
    <message>
        <location filename="../../display/marquee/message_editor.h" line="+54"/>
        <source>清除全部滚动信息？</source>
        <translation>Clear all marquee messages?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>滚动与动态标题二之间用‖隔开</source>
        <translation>Separate the marquee and the changing title 2 with ‖</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>文本文件 (*.txt)</source>
        <translation>Text files (*.txt)</translation>
    </message>
    <message>
        <location filename="../../desktop/global_hotkeys.cpp" line="-11"/>
        <source>开始计时</source>
        <translation>Start timing</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>注册热键〖开始〗失败！</source>
        <translation>Could not register the hotkey [Start].</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>暂停/继续计时</source>
        <translation>Pause/continue timing</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>注册热键〖暂停〗失败！</source>
        <translation>Could not register the hotkey [Pause].</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>停止计时</source>
        <translation>Stop timing</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>注册热键〖停止〗失败！</source>
        <translation>Could not register the hotkey [Stop].</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>注册热键〖获取焦点〗失败！</source>
        <translation>Could not register the hotkey [Focus].</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>让计时窗口获得焦点</source>
        <translation>Bring the timer window to the front</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>隐藏/显示计时窗口</source>
        <translation>Hide/show the timer window</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>注册热键〖隐藏/显示〗失败！</source>
        <translation>Could not register the hotkey [Hide/Show].</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>注册热键〖闪烁提醒〗失败！</source>
        <translation>The flash hotkey could not be registered!</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>黑屏/恢复</source>
        <translation>Black screen on/off</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>注册热键〖黑屏〗失败！</source>
        <translation>The black screen hotkey could not be registered!</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>相应的操作将不能通过热键进行。</source>
        <translation>These actions cannot be run by hotkey.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>如果您要使用热键，请重新设置！(设置-&gt;系统-&gt;热键)</source>
        <translation>To use hotkeys, please set them again (Settings -&gt; System -&gt; Hotkeys).</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>在这个桌面上，热键只在某个 X11 窗口有焦点时才起作用。</source>
        <translation>On this desktop the hotkeys work only while an X11 window has the focus.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>这个桌面不向程序提供全局热键。</source>
        <translation>This desktop offers programs no global hotkeys.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>要让热键随时起作用，请在桌面的键盘设置中添加自定义快捷键，运行命令 %1 --action 操作名（操作名：%2）。</source>
        <translation>To have them work at all times, add custom shortcuts in the desktop&apos;s keyboard settings that run the command %1 --action NAME (NAME: %2).</translation>
    </message>
    <message>
        <location filename="../../desktop/help_commands.cpp" line="+11"/>
        <location filename="../../lite/dialog/lite_config.cpp" line="-65"/>
        <location filename="../../lite/lite_window.cpp" line="+161"/>
        <location filename="../../sound/event_sounds.cpp" line="+153"/>
        <source>文件不存在！</source>
        <translation>The file does not exist.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>您需要下载帮助文件到您的硬盘吗？</source>
        <translation>Do you want to download the help file to your computer?</translation>
    </message>
    <message>
        <location filename="../../engine/command_texts.h" line="-4"/>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../lite/dialog/lite_config.cpp" line="+13"/>
        <source>开始</source>
        <translation>Start</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>清零</source>
        <translation>Clear</translation>
    </message>
    <message>
        <location filename="../../engine/timer_engine_adjust.cpp" line="+15"/>
        <source>计时尚未开始，没有可调整的时间</source>
        <translation>The timer has not started; there is no time to adjust</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>计时已停止，不能调整时间</source>
        <translation>The timer is stopped; the time cannot be adjusted</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>系统时间模式下没有可调整的计时</source>
        <translation>There is no count to adjust in system time mode</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>调整量不能为零</source>
        <translation>The adjustment cannot be zero</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>调整量超出范围</source>
        <translation>The adjustment is out of range</translation>
    </message>
    <message>
        <location filename="../../lite/dialog/lite_config.cpp" line="+1"/>
        <source>报警</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>倒计时</source>
        <translation>Final seconds</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>设置1</source>
        <translation>Settings 1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>设置2</source>
        <translation>Settings 2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>幻灯片模式</source>
        <translation>Slide show mode</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>播放</source>
        <translation>Play</translation>
    </message>
    <message>
        <location filename="../../lite/lite_engine.h" line="+14"/>
        <source>Tickora精简版</source>
        <translation>Tickora Lite</translation>
    </message>
    <message>
        <location filename="../../lite/lite_sounds.cpp" line="+32"/>
        <source>声音播放功能出错！ 但您可以在无声的状态下继续运行本程序！</source>
        <translation>Sound playback failed. You can go on using the program without sound.</translation>
    </message>
    <message>
        <location filename="../../sound/event_sounds.cpp" line="-111"/>
        <source>声音播放功能出错！您可在无声状态下继续使用本程序或重新启动电脑后尝试！</source>
        <translation>Sound playback failed. You can go on using the program without sound, or restart the computer and try again.</translation>
    </message>
    <message>
        <location filename="../../app/remote_link.cpp" line="+48"/>
        <source>远程控制已开启。控制口令（只显示这一次）：
%1

控制页：%2</source>
        <translation>Remote control is on. The control token (shown only this once):
%1

Control page: %2</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>远程访问无法在 %1:%2 上开启：%3</source>
        <translation>Remote access could not start on %1:%2: %3</translation>
    </message>
    <message>
        <location line="+79"/>
        <source>计时器上有窗口未关闭</source>
        <translation>A window is open on the timer</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>正在计时</source>
        <translation>The timer is running</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+2"/>
        <location line="+2"/>
        <source>未在计时</source>
        <translation>The timer is not running</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>无法报时</source>
        <translation>The time cannot be announced now</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>计时中不能切换阶段</source>
        <translation>The stage cannot change while the timer runs</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>没有这个阶段</source>
        <translation>There is no such stage</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>跑马灯未显示</source>
        <translation>The marquee is not shown</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>未知操作</source>
        <translation>Unknown action</translation>
    </message>
    <message>
        <location filename="../../dialog/remote_page.cpp" line="+68"/>
        <source>允许在局域网中查看与遥控计时</source>
        <translation>Allow viewing and controlling the timer over the local network</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>127.0.0.1 只限本机；0.0.0.0 或本机的局域网地址让手机也能访问</source>
        <translation>127.0.0.1: this computer only; 0.0.0.0 or this computer&apos;s LAN address lets phones connect too</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>查看页面也需要口令</source>
        <translation>The view page needs the token too</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>新口令…</source>
        <translation>New token…</translation>
    </message>
    <message>
        <location filename="../../dialog/osc_group.cpp" line="+32"/>
        <location filename="../../dialog/remote_page.cpp" line="+6"/>
        <source>监听地址：</source>
        <translation>Listen address:</translation>
    </message>
    <message>
        <location line="+1"/>
        <location filename="../../dialog/remote_page.cpp" line="+1"/>
        <source>端口：</source>
        <translation>Port:</translation>
    </message>
    <message>
        <location filename="../../dialog/remote_page.cpp" line="+3"/>
        <source>查看：http://地址:端口/    遥控：http://地址:端口/control
口令只显示一次；js.ini 中只保存它的 SHA-256。</source>
        <translation>View: http://address:port/    Control: http://address:port/control
The token is shown only once; js.ini keeps only its SHA-256.</translation>
    </message>
    <message>
        <location line="+145"/>
        <source>遥控口令</source>
        <translation>Control token</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>口令（只显示这一次，按“确定”保存设置后生效）：</source>
        <translation>Token (shown only this once; it takes effect when you press OK):</translation>
    </message>
    <message>
        <location filename="../../settings/key_catalogue.cpp" line="+134"/>
        <source>秒后将自动关闭PPT播放。</source>
        <translation> seconds until the slide show is closed.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>秒后将自动关闭PPT播放</source>
        <translation> seconds until the slide show is closed</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Quenby工作室</source>
        <translation>Quenby Studio</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>顶端标题第二行</source>
        <translation>Second title line</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>时间到</source>
        <translation>Time is up</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>实际用时</source>
        <translation>Time used</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>超&#x3000;时：</source>
        <translation>Overtime: </translation>
    </message>
    <message>
        <location filename="../../dialog/remote_page.cpp" line="-85"/>
        <source>监听地址必须是 IP 地址，例如 127.0.0.1 或 0.0.0.0</source>
        <translation>The listening address must be an IP address, such as 127.0.0.1 or 0.0.0.0</translation>
    </message>
    <message>
        <location line="-53"/>
        <source>HTTPS（可选）</source>
        <translation>HTTPS (optional)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>选择证书文件</source>
        <translation>Choose the certificate file</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>选择私钥文件</source>
        <translation>Choose the private key file</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>生成自签名证书…</source>
        <translation>Make a self-signed certificate…</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>证书：</source>
        <translation>Certificate:</translation>
    </message>
    <message>
        <location line="-2"/>
        <source>私钥：</source>
        <translation>Private key:</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>留空则用 HTTP。在共用的 Wi-Fi 上请用 HTTPS，以免口令被人看到。</source>
        <translation>Empty: plain HTTP. On shared Wi-Fi use HTTPS, so that nobody can read the token.</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>只用 HTTPS。证书适用于 %1，有效期至 %2。</source>
        <translation>HTTPS only. The certificate is for %1 and valid until %2.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>证书已于 %1 过期，浏览器会拒绝它：请生成新的证书。</source>
        <translation>The certificate expired on %1 and browsers will refuse it: make a new one.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>无法使用：%1。改正或清空之前，远程访问不会开启。</source>
        <translation>Cannot be used: %1. Remote access stays off until this is corrected or the fields are emptied.</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>设置文件夹中已有 %1，要换成新生成的吗？</source>
        <translation>The settings folder already holds %1. Replace it with a new one?</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>无法生成证书</source>
        <translation>The certificate could not be made</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>已在设置文件夹中生成本机的自签名证书（%1）和私钥（%2），按“确定”保存后远程访问只用 HTTPS：%3

这张证书不是公认机构签发的：每台手机或电脑的浏览器第一次打开时会提示连接不安全，确认地址是这台计时器后选择继续访问即可（浏览器会记住这个选择一段时间）。</source>
        <translation>A self-signed certificate (%1) and private key (%2) for this computer are in the settings folder. Once you press OK, remote access uses HTTPS only: %3

No public authority vouches for this certificate: the first time a phone or computer opens the page, its browser warns that the connection is not private. Check that the address is this timer&apos;s and choose to continue (browsers remember this choice for a while).</translation>
    </message>
    <message>
        <location filename="../../remote/tls_pair.cpp" line="+26"/>
        <source>HTTPS 需要证书和私钥两个文件，现在只给出了一个</source>
        <translation>HTTPS needs two files, a certificate and its private key; only one is given</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>找不到文件：%1</source>
        <translation>File not found: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>无法读取文件：%1</source>
        <translation>Cannot read the file %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 中没有 PEM 格式的证书</source>
        <translation>%1 holds no certificate in PEM form</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 中没有可用的 PEM 私钥（私钥不能设密码）</source>
        <translation>%1 holds no usable private key in PEM form (the key must have no passphrase)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>私钥 %1 与证书不是一对</source>
        <translation>The private key %1 does not belong to the certificate</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>本机的 Qt 没有可用的 TLS 支持（OpenSSL）</source>
        <translation>Qt on this computer has no working TLS support (OpenSSL)</translation>
    </message>
    <message>
        <location filename="../../remote/self_signed_certificate.cpp" line="+76"/>
        <source>无法写入文件：%1（%2）</source>
        <translation>Cannot write the file %1 (%2)</translation>
    </message>
    <message>
        <location filename="../../dialog/osc_group.cpp" line="-19"/>
        <source>OSC（灯光台、调音台、演出控制软件）</source>
        <translation>OSC (lighting and sound desks, show control)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>接受 OSC 命令（UDP）</source>
        <translation>Accept OSC commands (UDP)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>127.0.0.1 只限本机；0.0.0.0 或本机的局域网地址接受其他设备的命令</source>
        <translation>127.0.0.1: this computer only; 0.0.0.0 or this computer&apos;s LAN address accepts commands from other devices</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>例如 192.168.1.20, 192.168.1.0/24</source>
        <translation>e.g. 192.168.1.20, 192.168.1.0/24</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>允许的来源：</source>
        <translation>Allowed senders:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>OSC 没有口令：本机之外只接受“允许的来源”中列出的地址或网段（以逗号分隔），留空则只接受本机。</source>
        <translation>OSC has no password: beyond this computer, only the addresses or ranges under “Allowed senders” (comma-separated) are obeyed; left empty, only this computer.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>OSC 的监听地址必须是 IP 地址，例如 127.0.0.1、0.0.0.0 或 ::</source>
        <translation>The OSC listening address must be an IP address, such as 127.0.0.1, 0.0.0.0 or ::</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>OSC 允许的来源中“%1”不是 IP 地址或网段。
请填写地址或 CIDR 网段，以逗号分隔，例如 192.168.1.20, 192.168.1.0/24, fd00::/64</source>
        <translation>“%1” among the OSC allowed senders is not an IP address or range.
Enter addresses or CIDR ranges separated by commas, such as 192.168.1.20, 192.168.1.0/24, fd00::/64</translation>
    </message>
    <message>
        <location filename="../../osc/osc_link.cpp" line="+35"/>
        <source>OSC 无法在 %1:%2 上开启：%3</source>
        <translation>OSC could not be started on %1:%2: %3</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>OSC 允许的来源中“%1”不是地址或网段：暂时只接受本机的命令</source>
        <translation>“%1” among the OSC allowed senders is no address or range: only this computer&apos;s commands are obeyed for now</translation>
    </message>
    <message>
        <source>命令行操作：%1</source>
        <translation type="vanished">Command line: %1</translation>
    </message>
    <message>
        <location filename="../../app/action_commands.cpp" line="+53"/>
        <source>需要秒数，例如 %1=60</source>
        <translation>Needs seconds, for example %1=60</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>需要时刻，例如 %1=16:30</source>
        <translation>Needs a time of day, for example %1=16:30</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>需要 on 或 off，例如 %1=on</source>
        <translation>Needs on or off, for example %1=on</translation>
    </message>
    <message>
        <location line="+13"/>
        <location filename="../../lite/lite_action_commands.cpp" line="+46"/>
        <source>没有这个动作：%1</source>
        <translation>No such action: %1</translation>
    </message>
    <message>
        <location filename="../../dialog/compositor_limits.cpp" line="+11"/>
        <source>Wayland 桌面不允许程序自己设置这一项。以 QT_QPA_PLATFORM=xcb 启动可在 XWayland 下使用。</source>
        <translation>A Wayland desktop does not let programs set this themselves. Started with QT_QPA_PLATFORM=xcb, the timer can use it under XWayland.</translation>
    </message>
    <message>
        <location filename="../../desktop/display_platform.cpp" line="+71"/>
        <source>此桌面 (Wayland) 由窗口管理器决定窗口的层次、位置和点击区域：置顶、窗口位置、仅时间时穿透和第二显示器的设置在这里不起作用。要使用它们，请在有 XWayland 的桌面上以 QT_QPA_PLATFORM=xcb 启动本程序。</source>
        <translation>On this (Wayland) desktop the compositor decides the stacking, places and click areas of windows: staying on top, the window position, click-through in time-only mode and the second monitor have no effect here. To use them, start the timer with QT_QPA_PLATFORM=xcb on a desktop that has XWayland.</translation>
    </message>
    <message>
        <location filename="../../lite/lite_action_commands.cpp" line="-4"/>
        <source>现在不能%1</source>
        <translation>Cannot %1 now</translation>
    </message>
    <message>
        <location filename="../../desktop/action_channel.cpp" line="+79"/>
        <source>动作名称无效</source>
        <translation>Not a valid action name</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>没有正在运行的%1</source>
        <translation>No %1 is running</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>运行中的程序没有应答</source>
        <translation>The running timer did not answer</translation>
    </message>
    <message>
        <location filename="../../app/count_to_dialog.cpp" line="+14"/>
        <source>倒计时到</source>
        <translation>Count down to</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>结束时刻（时:分，可带秒，例如 16:30）：</source>
        <translation>End at (hours:minutes, seconds optional, such as 16:30):</translation>
    </message>
    <message>
        <location filename="../../app/mirror_link.cpp" line="+46"/>
        <source>镜像屏幕 %1 不存在，演讲者镜像未显示</source>
        <translation>Monitor %1 is not there: the speaker&apos;s mirror is not shown</translation>
    </message>
    <message>
        <location filename="../../display/face/mirror_window.cpp" line="+47"/>
        <source>演讲者镜像</source>
        <translation>Speaker&apos;s mirror</translation>
    </message>
</context>
</TS>
