/*
 * Supplies the data of the built-in pixel font: a glyph bitmap held as a compressed word table and
 * an XML document saying where each character sits in it. The pixels go from the table through a
 * byte buffer, which is inflated, into a bitmap and from there into a texture, and this whole path
 * runs again on each request. The document is parsed once and then shared. Bitmap and document are
 * two halves of one thing: the XML rectangles are pixel positions in the inflated image, so
 * neither can change without the other.
 */
#include "engine/text/MiniBitmapFont.h"

#include <array>
#include <cstdint>

#include "platform/display/BitmapData.h"

namespace engine::text {

using runtime::Ref;

namespace {

// A zlib stream of the 128 × 64 ARGB pixels, as big-endian 32-bit words.
constexpr std::array<uint32_t, 277> kBitmapData = {
    0x78DAEC58, 0x51128520, 0x08F4FE97, 0xF6F5D9BC, 0x11761729, 0xADD89FA6, 0xCD180404, 0xA4B542A1,
    0xB57EE0FC, 0x1C7D43BC, 0x2503F18C, 0x6C8FCF90, 0xC3C8DD59, 0x7FC527AC, 0x7F14DFA9, 0xBE8FD843,
    0x8D51554E, 0xC446BBEA, 0xCF9EF7EC, 0xB585BDE0, 0xC5F46A99, 0xFD8428DF, 0x0798E599, 0xF74CFD67,
    0xF2A8C2A3, 0xFC13D199, 0xCDA577ED, 0x9BCD9DCC, 0xB7CCFA70, 0x358FD6FC, 0xC732B34F, 0xC5A7967F,
    0x3DD9D9E7, 0xD6CB0B88, 0x7F83FFD9, 0xF8F6E283, 0xB1B927D3, 0x7ADE658F, 0x2F9FFF99, 0xFC905953,
    0x985C93C9, 0x3FB9FE67, 0xF2A8B6AB, 0x71CFE47F, 0x36EE900E, 0x8542611D, 0xD4DE1FF5, 0x10DE7AE5,
    0x6EA2CE3A, 0x94F90C73, 0x8F55E73D, 0x91F9DB4A, 0xDD2DFF3F, 0x613E14E9, 0x6394199C, 0xEA4BB607,
    0xDE45F7EC, 0x9C60FD1F, 0xEDA566E6, 0x9B05FD2C, 0x597D7BF6, 0x1D2C9233, 0x47FFB031, 0xA4706CFC,
    0x33318AFA, 0xF70C6EA6, 0xD6225FA0, 0xD9099AAB, 0xB0B3962B, 0xEE9F2AC7, 0xE86E71AC, 0x2D77E37E,
    0xEC98CB12, 0xC5200843, 0xFFFFAFEF, 0xB68B0AE7, 0x44A7F785, 0xCB4E75D0, 0x40422058, 0xD07AB47C,
    0xFD69F813, 0xEEB2BAFB, 0x2DF8AFF8, 0xDF725D75, 0xE613B394, 0x777CB3F8, 0x9FE6FFDD, 0xFBCC9A95,
    0xD69FD997, 0xF61F9D1E, 0x74FDD05D, 0x0CD6B325, 0x9E3BD546, 0xC21349DD, 0x5B8DA031, 0xEFEA8FC9,
    0x932496EE, 0x9C93F552, 0xE99D7DDF, 0xAA4FB5EF, 0x61BDBA89, 0xEF04D646, 0x33ED0C84, 0xFABCBB7D,
    0xF6DE06EB, 0x5D4EECEE, 0x43BC5997, 0x2F147FA3, 0x1B846BC9, 0xFBD39C58, 0xC54ACFB7, 0xDF92FA4F,
    0xB9ACE335, 0xEBE552FD, 0x27319CAA, 0xEBC4ABD2, 0xFC48B136, 0xFA9F7072, 0xF556C45B, 0x25394762,
    0xB139D8F1, 0x81D127A2, 0xE9C62BD9, 0x7DFFECA1, 0xC63FCE9A, 0xF55BF54C, 0x7AE5D57F, 0x574ED8F1,
    0xB5464B93, 0x39188D21, 0x994D921E, 0x93FC6FFB, 0xF6640E63, 0xBD09C1B3, 0xDB776AAE, 0xD29D6BDE,
    0xCB9C9FE4, 0x79F27F1A, 0x4FBA87D4, 0x0DC59EE6, 0x85F58BE4, 0x8C6A8E67, 0xE6845D8D, 0xEFE06FF9,
    0xA9AA5FD2, 0xC752FC69, 0x9D52AE48, 0xE63B29AF, 0xBCD83183, 0x1C886110, 0x06FEFFD7, 0xFB82E219,
    0x87482BB5, 0xB9544AAB, 0x9400B681, 0x277F593C, 0xFE3BFECD, 0x4CC66094, 0x6887B5D7, 0xCED752DC,
    0xA83EDDD0, 0xFFE4EF0D, 0xFD9F72FA, 0x44FF694C, 0xBFF5EE75, 0x8BE3523D, 0x61359162, 0xAEADFD9A,
    0x7D8AE976, 0x4E66B88F, 0x726EA321, 0xD359497B, 0x6FC5A1F1, 0x01BDFF69, 0x7F3B71F9, 0xB46FE795,
    0x4F3596D1, 0xD3D4D33F, 0xDDD53E13, 0x7E2CFEDB, 0xF8A7786E, 0xF46AF6DF, 0xA47F4D5A, 0x4FF37103,
    0xFF091B0D, 0x0F1B1BEC, 0xBD36706E, 0x79DD62D6, 0xDABC11E3, 0x0D7D3BD1, 0x7F9B5F06, 0xFF9B7C91,
    0x7833FDE3, 0x84FF49DE, 0x50FF131D, 0xFDD6BB16, 0x998D116C, 0x26CCD13A, 0x2371CEE9, 0xCC83F004,
    0xA94D8CCD, 0xC9E7D39E, 0xE18264AF, 0xE5CE899F, 0x8936A53E, 0x61F2FB74, 0xDE640B79, 0x47F22F7D,
    0x4BEA9EA6, 0x162778B5, 0x769933C8, 0x4C29E180, 0xE645F2BF, 0xA9354CAD, 0x94EE44B1, 0x44EF48DF,
    0x4F582098, 0x24F1BF91, 0x3F2DFED3, 0xF953FF63, 0x38D2D4F5, 0x0DFE539F, 0xD6F4022D, 0xF710FEFF,
    0xB5672639, 0x00824010, 0xFCFFAFBD, 0x1BE96550, 0x6362D54D, 0x6210D2CC, 0x429BD478, 0x17E76A6D,
    0x69FD77F3, 0x3779A0E9, 0xA3DDBB4D, 0xFD4F749E, 0xE4B0B41E, 0x00ECD29C, 0xE9B6EEA7, 0xB197F408,
    0xAD9704B9, 0xF64D6F93, 0x8C4DEF37, 0xD3FB054A, 0xCEF55F8D, 0xEDE89FE4, 0x9AE63E85, 0xEEEFE480,
    0x567FA593, 0xFA861B77, 0x3903EDFF, 0x938F00E0, 0xF9785377, 0xFFA6CF3B, 0x3F37FFBE, 0x5C8D49FC,
    0xB1660EB5, 0xB7744EB5, 0xF766FEC4, 0x8BB9D2C7, 0xD56EF58D, 0x958E4ACB, 0xD598ABE3, 0x6A6D4EAB,
    0xD5DAEED2, 0x32F5E8DA, 0x1E38F184, 0xDC997923, 0x0724DE53, 0x724E5ABF, 0xE0EBF14F, 0xFEEFBCF8,
    0xC44B72B1, 0x0D000000, 0x00000000, 0x0000FB1C, 0x143FAFE8,
};

constexpr const char* kXmlData = R"(
<font>
  <info face="mini" size="8" bold="0" italic="0" smooth="0"/>
  <common lineHeight="8" base="7" scaleW="128" scaleH="64" pages="1" packed="0"/>
  <chars count="191">
    <char id="195" x="1" y="1" width="5" height="9" xoffset="0" yoffset="-2" xadvance="6"/>
    <char id="197" x="7" y="1" width="5" height="9" xoffset="0" yoffset="-2" xadvance="6"/>
    <char id="253" x="13" y="1" width="4" height="9" xoffset="0" yoffset="0" xadvance="5"/>
    <char id="209" x="18" y="1" width="5" height="9" xoffset="0" yoffset="-2" xadvance="6"/>
    <char id="213" x="24" y="1" width="5" height="9" xoffset="0" yoffset="-2" xadvance="6"/>
    <char id="192" x="30" y="1" width="5" height="8" xoffset="0" yoffset="-1" xadvance="6"/>
    <char id="193" x="36" y="1" width="5" height="8" xoffset="0" yoffset="-1" xadvance="6"/>
    <char id="194" x="42" y="1" width="5" height="8" xoffset="0" yoffset="-1" xadvance="6"/>
    <char id="200" x="48" y="1" width="5" height="8" xoffset="0" yoffset="-1" xadvance="6"/>
    <char id="201" x="54" y="1" width="5" height="8" xoffset="0" yoffset="-1" xadvance="6"/>
    <char id="202" x="60" y="1" width="5" height="8" xoffset="0" yoffset="-1" xadvance="6"/>
    <char id="204" x="66" y="1" width="3" height="8" xoffset="0" yoffset="-1" xadvance="4"/>
    <char id="205" x="70" y="1" width="3" height="8" xoffset="0" yoffset="-1" xadvance="4"/>
    <char id="206" x="74" y="1" width="3" height="8" xoffset="0" yoffset="-1" xadvance="4"/>
    <char id="210" x="78" y="1" width="5" height="8" xoffset="0" yoffset="-1" xadvance="6"/>
    <char id="211" x="84" y="1" width="5" height="8" xoffset="0" yoffset="-1" xadvance="6"/>
    <char id="212" x="90" y="1" width="5" height="8" xoffset="0" yoffset="-1" xadvance="6"/>
    <char id="217" x="96" y="1" width="5" height="8" xoffset="0" yoffset="-1" xadvance="6"/>
    <char id="218" x="102" y="1" width="5" height="8" xoffset="0" yoffset="-1" xadvance="6"/>
    <char id="219" x="108" y="1" width="5" height="8" xoffset="0" yoffset="-1" xadvance="6"/>
    <char id="221" x="114" y="1" width="5" height="8" xoffset="0" yoffset="-1" xadvance="6"/>
    <char id="255" x="120" y="1" width="4" height="8" xoffset="0" yoffset="1" xadvance="5"/>
    <char id="236" x="125" y="1" width="2" height="7" xoffset="0" yoffset="-1" xadvance="3"/>
    <char id="229" x="1" y="11" width="4" height="7" xoffset="0" yoffset="0" xadvance="5"/>
    <char id="167" x="6" y="11" width="4" height="7" xoffset="0" yoffset="1" xadvance="5"/>
    <char id="196" x="11" y="11" width="5" height="7" xoffset="0" yoffset="0" xadvance="6"/>
    <char id="199" x="17" y="11" width="5" height="7" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="203" x="23" y="11" width="5" height="7" xoffset="0" yoffset="0" xadvance="6"/>
    <char id="207" x="29" y="11" width="3" height="7" xoffset="0" yoffset="0" xadvance="4"/>
    <char id="214" x="33" y="11" width="5" height="7" xoffset="0" yoffset="0" xadvance="6"/>
    <char id="220" x="39" y="11" width="5" height="7" xoffset="0" yoffset="0" xadvance="6"/>
    <char id="224" x="45" y="11" width="4" height="7" xoffset="0" yoffset="0" xadvance="5"/>
    <char id="225" x="50" y="11" width="4" height="7" xoffset="0" yoffset="0" xadvance="5"/>
    <char id="226" x="55" y="11" width="4" height="7" xoffset="0" yoffset="0" xadvance="5"/>
    <char id="227" x="60" y="11" width="4" height="7" xoffset="0" yoffset="0" xadvance="5"/>
    <char id="232" x="65" y="11" width="4" height="7" xoffset="0" yoffset="0" xadvance="5"/>
    <char id="233" x="70" y="11" width="4" height="7" xoffset="0" yoffset="0" xadvance="5"/>
    <char id="234" x="75" y="11" width="4" height="7" xoffset="0" yoffset="0" xadvance="5"/>
    <char id="237" x="80" y="11" width="2" height="7" xoffset="0" yoffset="-1" xadvance="3"/>
    <char id="238" x="83" y="11" width="3" height="7" xoffset="0" yoffset="-1" xadvance="4"/>
    <char id="241" x="87" y="11" width="4" height="7" xoffset="0" yoffset="0" xadvance="5"/>
    <char id="242" x="92" y="11" width="4" height="7" xoffset="0" yoffset="0" xadvance="5"/>
    <char id="243" x="97" y="11" width="4" height="7" xoffset="0" yoffset="0" xadvance="5"/>
    <char id="244" x="102" y="11" width="4" height="7" xoffset="0" yoffset="0" xadvance="5"/>
    <char id="245" x="107" y="11" width="4" height="7" xoffset="0" yoffset="0" xadvance="5"/>
    <char id="249" x="112" y="11" width="4" height="7" xoffset="0" yoffset="0" xadvance="5"/>
    <char id="250" x="117" y="11" width="4" height="7" xoffset="0" yoffset="0" xadvance="5"/>
    <char id="251" x="122" y="11" width="4" height="7" xoffset="0" yoffset="0" xadvance="5"/>
    <char id="36" x="1" y="19" width="5" height="6" xoffset="0" yoffset="1" xadvance="6"/>
    <char id="81" x="7" y="19" width="5" height="6" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="106" x="13" y="19" width="2" height="7" xoffset="0" yoffset="2" xadvance="3"/>
    <char id="112" x="16" y="19" width="4" height="6" xoffset="0" yoffset="3" xadvance="5"/>
    <char id="113" x="21" y="19" width="4" height="6" xoffset="0" yoffset="3" xadvance="5"/>
    <char id="121" x="26" y="19" width="4" height="6" xoffset="0" yoffset="3" xadvance="5"/>
    <char id="162" x="31" y="19" width="4" height="6" xoffset="0" yoffset="2" xadvance="5"/>
    <char id="181" x="36" y="19" width="4" height="6" xoffset="0" yoffset="3" xadvance="5"/>
    <char id="228" x="41" y="19" width="4" height="6" xoffset="0" yoffset="1" xadvance="5"/>
    <char id="231" x="46" y="19" width="4" height="6" xoffset="0" yoffset="3" xadvance="5"/>
    <char id="40" x="51" y="19" width="2" height="5" xoffset="0" yoffset="2" xadvance="3"/>
    <char id="103" x="54" y="19" width="4" height="6" xoffset="0" yoffset="3" xadvance="5"/>
    <char id="235" x="59" y="19" width="4" height="6" xoffset="0" yoffset="1" xadvance="5"/>
    <char id="239" x="64" y="19" width="3" height="6" xoffset="0" yoffset="0" xadvance="4"/>
    <char id="246" x="68" y="19" width="4" height="6" xoffset="0" yoffset="1" xadvance="5"/>
    <char id="252" x="73" y="19" width="4" height="6" xoffset="0" yoffset="1" xadvance="5"/>
    <char id="254" x="78" y="19" width="4" height="6" xoffset="0" yoffset="2" xadvance="5"/>
    <char id="35" x="83" y="19" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="38" x="89" y="19" width="4" height="5" xoffset="0" yoffset="2" xadvance="5"/>
    <char id="41" x="94" y="19" width="2" height="5" xoffset="0" yoffset="2" xadvance="3"/>
    <char id="47" x="97" y="19" width="4" height="5" xoffset="0" yoffset="2" xadvance="5"/>
    <char id="48" x="102" y="19" width="4" height="5" xoffset="0" yoffset="2" xadvance="5"/>
    <char id="49" x="107" y="19" width="3" height="5" xoffset="0" yoffset="2" xadvance="4"/>
    <char id="50" x="111" y="19" width="4" height="5" xoffset="0" yoffset="2" xadvance="5"/>
    <char id="51" x="116" y="19" width="4" height="5" xoffset="0" yoffset="2" xadvance="5"/>
    <char id="52" x="121" y="19" width="4" height="5" xoffset="0" yoffset="2" xadvance="5"/>
    <char id="105" x="126" y="19" width="1" height="5" xoffset="0" yoffset="2" xadvance="2"/>
    <char id="53" x="1" y="27" width="4" height="5" xoffset="0" yoffset="2" xadvance="5"/>
    <char id="54" x="6" y="27" width="4" height="5" xoffset="0" yoffset="2" xadvance="5"/>
    <char id="55" x="11" y="27" width="4" height="5" xoffset="0" yoffset="2" xadvance="5"/>
    <char id="60" x="16" y="27" width="3" height="5" xoffset="0" yoffset="2" xadvance="4"/>
    <char id="87" x="20" y="27" width="7" height="5" xoffset="0" yoffset="2" xadvance="8"/>
    <char id="56" x="28" y="27" width="4" height="5" xoffset="0" yoffset="2" xadvance="5"/>
    <char id="57" x="33" y="27" width="4" height="5" xoffset="0" yoffset="2" xadvance="5"/>
    <char id="59" x="38" y="27" width="2" height="5" xoffset="0" yoffset="3" xadvance="3"/>
    <char id="62" x="41" y="27" width="3" height="5" xoffset="0" yoffset="2" xadvance="4"/>
    <char id="63" x="45" y="27" width="4" height="5" xoffset="0" yoffset="2" xadvance="5"/>
    <char id="64" x="50" y="27" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="66" x="56" y="27" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="91" x="62" y="27" width="2" height="5" xoffset="0" yoffset="2" xadvance="3"/>
    <char id="8364" x="65" y="27" width="6" height="5" xoffset="0" yoffset="2" xadvance="7"/>
    <char id="65" x="72" y="27" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="67" x="78" y="27" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="68" x="84" y="27" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="69" x="90" y="27" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="70" x="96" y="27" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="71" x="102" y="27" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="72" x="108" y="27" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="73" x="114" y="27" width="3" height="5" xoffset="0" yoffset="2" xadvance="4"/>
    <char id="74" x="118" y="27" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="93" x="124" y="27" width="2" height="5" xoffset="0" yoffset="2" xadvance="3"/>
    <char id="75" x="1" y="33" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="76" x="7" y="33" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="77" x="13" y="33" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="78" x="19" y="33" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="79" x="25" y="33" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="80" x="31" y="33" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="82" x="37" y="33" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="83" x="43" y="33" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="84" x="49" y="33" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="85" x="55" y="33" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="86" x="61" y="33" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="88" x="67" y="33" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="89" x="73" y="33" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="90" x="79" y="33" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="92" x="85" y="33" width="4" height="5" xoffset="0" yoffset="2" xadvance="5"/>
    <char id="98" x="90" y="33" width="4" height="5" xoffset="0" yoffset="2" xadvance="5"/>
    <char id="100" x="95" y="33" width="4" height="5" xoffset="0" yoffset="2" xadvance="5"/>
    <char id="102" x="100" y="33" width="3" height="5" xoffset="0" yoffset="2" xadvance="4"/>
    <char id="104" x="104" y="33" width="4" height="5" xoffset="0" yoffset="2" xadvance="5"/>
    <char id="107" x="109" y="33" width="4" height="5" xoffset="0" yoffset="2" xadvance="5"/>
    <char id="108" x="114" y="33" width="2" height="5" xoffset="0" yoffset="2" xadvance="3"/>
    <char id="116" x="117" y="33" width="3" height="5" xoffset="0" yoffset="2" xadvance="4"/>
    <char id="123" x="121" y="33" width="3" height="5" xoffset="0" yoffset="2" xadvance="4"/>
    <char id="124" x="125" y="33" width="1" height="5" xoffset="1" yoffset="2" xadvance="3"/>
    <char id="125" x="1" y="39" width="3" height="5" xoffset="0" yoffset="2" xadvance="4"/>
    <char id="161" x="5" y="39" width="1" height="5" xoffset="0" yoffset="3" xadvance="2"/>
    <char id="163" x="7" y="39" width="4" height="5" xoffset="0" yoffset="2" xadvance="5"/>
    <char id="165" x="12" y="39" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="166" x="18" y="39" width="1" height="5" xoffset="0" yoffset="2" xadvance="2"/>
    <char id="169" x="20" y="39" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="174" x="26" y="39" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="177" x="32" y="39" width="3" height="5" xoffset="0" yoffset="2" xadvance="4"/>
    <char id="182" x="36" y="39" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="188" x="42" y="39" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="189" x="48" y="39" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="190" x="54" y="39" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="191" x="60" y="39" width="4" height="5" xoffset="0" yoffset="2" xadvance="5"/>
    <char id="198" x="65" y="39" width="9" height="5" xoffset="0" yoffset="2" xadvance="10"/>
    <char id="208" x="75" y="39" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="216" x="81" y="39" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="222" x="87" y="39" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="223" x="93" y="39" width="4" height="5" xoffset="0" yoffset="2" xadvance="5"/>
    <char id="240" x="98" y="39" width="4" height="5" xoffset="0" yoffset="2" xadvance="5"/>
    <char id="247" x="103" y="39" width="3" height="5" xoffset="0" yoffset="3" xadvance="4"/>
    <char id="37" x="107" y="39" width="4" height="4" xoffset="0" yoffset="2" xadvance="5"/>
    <char id="58" x="112" y="39" width="1" height="4" xoffset="1" yoffset="3" xadvance="3"/>
    <char id="97" x="114" y="39" width="4" height="4" xoffset="0" yoffset="3" xadvance="5"/>
    <char id="99" x="119" y="39" width="4" height="4" xoffset="0" yoffset="3" xadvance="5"/>
    <char id="178" x="124" y="39" width="3" height="4" xoffset="0" yoffset="1" xadvance="4"/>
    <char id="101" x="1" y="45" width="4" height="4" xoffset="0" yoffset="3" xadvance="5"/>
    <char id="109" x="6" y="45" width="5" height="4" xoffset="0" yoffset="3" xadvance="6"/>
    <char id="110" x="12" y="45" width="4" height="4" xoffset="0" yoffset="3" xadvance="5"/>
    <char id="111" x="17" y="45" width="4" height="4" xoffset="0" yoffset="3" xadvance="5"/>
    <char id="114" x="22" y="45" width="4" height="4" xoffset="0" yoffset="3" xadvance="5"/>
    <char id="115" x="27" y="45" width="4" height="4" xoffset="0" yoffset="3" xadvance="5"/>
    <char id="117" x="32" y="45" width="4" height="4" xoffset="0" yoffset="3" xadvance="5"/>
    <char id="33" x="37" y="45" width="1" height="5" xoffset="1" yoffset="2" xadvance="3"/>
    <char id="118" x="39" y="45" width="4" height="4" xoffset="0" yoffset="3" xadvance="5"/>
    <char id="119" x="44" y="45" width="5" height="4" xoffset="0" yoffset="3" xadvance="6"/>
    <char id="39" x="50" y="45" width="1" height="2" xoffset="1" yoffset="2" xadvance="3"/>
    <char id="120" x="1" y="51" width="4" height="4" xoffset="0" yoffset="3" xadvance="5"/>
    <char id="122" x="6" y="51" width="4" height="4" xoffset="0" yoffset="3" xadvance="5"/>
    <char id="164" x="11" y="51" width="4" height="4" xoffset="0" yoffset="3" xadvance="5"/>
    <char id="179" x="16" y="51" width="3" height="4" xoffset="0" yoffset="1" xadvance="4"/>
    <char id="185" x="20" y="51" width="3" height="4" xoffset="0" yoffset="1" xadvance="4"/>
    <char id="230" x="24" y="51" width="5" height="4" xoffset="0" yoffset="3" xadvance="6"/>
    <char id="248" x="30" y="51" width="4" height="4" xoffset="0" yoffset="3" xadvance="5"/>
    <char id="42" x="35" y="51" width="3" height="3" xoffset="0" yoffset="3" xadvance="4"/>
    <char id="43" x="39" y="51" width="3" height="3" xoffset="0" yoffset="3" xadvance="4"/>
    <char id="61" x="43" y="51" width="3" height="3" xoffset="0" yoffset="3" xadvance="4"/>
    <char id="170" x="47" y="51" width="3" height="3" xoffset="0" yoffset="2" xadvance="4"/>
    <char id="171" x="51" y="51" width="4" height="3" xoffset="0" yoffset="3" xadvance="5"/>
    <char id="176" x="56" y="51" width="3" height="3" xoffset="0" yoffset="1" xadvance="4"/>
    <char id="186" x="60" y="51" width="3" height="3" xoffset="0" yoffset="2" xadvance="4"/>
    <char id="187" x="64" y="51" width="4" height="3" xoffset="0" yoffset="3" xadvance="5"/>
    <char id="215" x="69" y="51" width="3" height="3" xoffset="0" yoffset="3" xadvance="4"/>
    <char id="34" x="73" y="51" width="3" height="2" xoffset="0" yoffset="2" xadvance="4"/>
    <char id="44" x="77" y="51" width="2" height="2" xoffset="0" yoffset="6" xadvance="3"/>
    <char id="94" x="80" y="51" width="3" height="2" xoffset="0" yoffset="2" xadvance="4"/>
    <char id="96" x="84" y="51" width="2" height="2" xoffset="0" yoffset="1" xadvance="3"/>
    <char id="126" x="87" y="51" width="4" height="2" xoffset="0" yoffset="3" xadvance="5"/>
    <char id="180" x="92" y="51" width="2" height="2" xoffset="0" yoffset="1" xadvance="3"/>
    <char id="183" x="95" y="51" width="1" height="1" xoffset="0" yoffset="4" xadvance="2"/>
    <char id="46" x="97" y="51" width="1" height="1" xoffset="0" yoffset="6" xadvance="2"/>
    <char id="172" x="99" y="51" width="3" height="2" xoffset="0" yoffset="4" xadvance="4"/>
    <char id="184" x="103" y="51" width="2" height="2" xoffset="0" yoffset="7" xadvance="3"/>
    <char id="45" x="106" y="51" width="3" height="1" xoffset="0" yoffset="4" xadvance="4"/>
    <char id="95" x="110" y="51" width="6" height="1" xoffset="-1" yoffset="7" xadvance="5"/>
    <char id="168" x="117" y="51" width="3" height="1" xoffset="0" yoffset="1" xadvance="4"/>
    <char id="173" x="121" y="51" width="2" height="1" xoffset="0" yoffset="4" xadvance="3"/>
    <char id="175" x="124" y="51" width="3" height="1" xoffset="0" yoffset="1" xadvance="4"/>
    <char id="32" x="6" y="56" width="0" height="0" xoffset="0" yoffset="127" xadvance="3"/>
  </chars>
</font>
)";

}  // namespace

// Rebuilds the raw pixels in two steps: the word table is written out as a byte stream, then that
// stream is inflated. Nothing is cached, so each call repeats the work and returns a buffer of its
// own. A 128 × 64 bitmap with 4 bytes per pixel needs 32768 bytes, while the table holds only 277
// × 4 = 1108. texture() is the caller in this class and relies on the result covering the full
// bitmap.
Ref<runtime::ByteArray> MiniBitmapFont::pixels() {
  // A new buffer per call matters because the inflating below changes it in place and the caller
  // then receives that same object. A shared buffer would already hold pixels on the second call,
  // and writing the stream into it again would mix the two.
  auto bytes = runtime::make<runtime::ByteArray>();
  // Table order is stream order, and each word must leave with its most significant byte first: a
  // word 0x11223344 has to become the bytes 11 22 33 44. This leans on the byte order a new buffer
  // starts with, as none is set here. With the other order the bytes in each group of four would
  // be reversed, and the result would no longer be a valid zlib stream.
  for (uint32_t word : kBitmapData) bytes->writeUnsignedInt(word);
  // This replaces the compressed bytes with the pixels in the same buffer, so it has to wait until
  // the loop has written the last word: a zlib stream ends in a checksum over the whole output,
  // and a partial stream cannot be checked. New glyph data must therefore be stored as a complete
  // zlib stream, padded to whole 32-bit words because the table has no smaller unit.
  bytes->uncompress();
  // From here on the buffer holds pixels rather than the stream. The pixel at (x, y) begins at
  // byte (y × 128 + x) × 4, so the top left pixel of the glyph for code 65, at (72, 27), begins at
  // (3456 + 72) × 4 = 14112. The caller may change the bytes freely, since neither the table nor a
  // later call shares them.
  return bytes;
}

// Goes through a bitmap because the texture factory used here takes one, not raw bytes: allocate
// the bitmap, fill it from pixels(), hand it over. Each call inflates the data and creates another
// texture, so code that needs the texture repeatedly should hold on to the one it got instead of
// asking again.
Ref<textures::Texture> MiniBitmapFont::texture() {
  // The size has to match the image that was compressed, because the inflated bytes carry no width
  // or height of their own. With a width of 127, for instance, each row would start one pixel too
  // early compared with the row above, and the glyphs would come out slanted and miss their XML
  // rectangles.
  auto bitmap = runtime::make<platform::display::BitmapData>(BITMAP_WIDTH, BITMAP_HEIGHT);
  // The rectangle covers the whole bitmap, so all 64 rows of 128 pixels are filled in the order in
  // which pixels() delivers them. Filling must come before the texture is made below, since the
  // texture takes its image from this bitmap.
  bitmap->setPixels(bitmap->rect(), pixels());
  // The scale of 1 keeps one texture unit equal to one bitmap pixel. The XML rectangles count in
  // pixels, so with a scale of 2 the texture would measure 64 × 32 units, and a glyph at x = 72
  // would lie outside it. The format name is the one TextField uses for rendered text as well.
  return textures::Texture::fromBitmapData(bitmap, false, false, 1, "bgra");
}

// Parsing waits for the first call, so a program that never uses the built-in font does not pay
// for it. The reference stays valid for later calls because it names a static object, not a
// temporary, and callers may keep it without copying.
const Ref<runtime::XML>& MiniBitmapFont::xml() {
  // A static local is initialised once, even if several threads arrive here together. Should the
  // parser throw, the variable counts as uninitialised and the next call tries again. The text
  // opens with a line break before its root element, which XML allows because there is no XML
  // declaration that would have to come first.
  static const Ref<runtime::XML> document = runtime::XML::parse(kXmlData);
  // Callers share this one document, unlike the texture and the pixels, which are made anew. A
  // change to its nodes would show up in each font read from it afterwards, so treat it as
  // read-only and copy it before editing.
  return document;
}

}  // namespace engine::text
