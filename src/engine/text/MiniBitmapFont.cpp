#include "engine/text/MiniBitmapFont.h"

#include <array>
#include <cstdint>

#include "platform/display/BitmapData.h"

namespace engine::text {

using runtime::Ref;

namespace {

// A zlib stream of the 128 × 64 ARGB pixels, as big-endian 32-bit words.
constexpr std::array<uint32_t, 256> kBitmapData = {
    0x78DAED9C, 0xDD6EEB30, 0x0C83F7FE, 0x2FDD7331, 0x1C60181A, 0x9B1FC534, 0xE94A5E75, 0x4616C791,
    0xF547C9F9, 0xFA2A8A6F, 0x3C1E8F87, 0x327E741D, 0xB9C7CFB1, 0x33EEBF9A, 0x6FF7F73B, 0xAE97AC7B,
    0xF57FEAB3, 0x91799EDD, 0xFB68BED4, 0xFD8FE63B, 0xFA9FB39F, 0xE7D5EB55, 0xE7A5FBA4, 0xF83B769D,
    0xFCDFEFDF, 0xFFF1FBFA, 0xE9F8E309, 0xA6E3EADF, 0xABB59FB9, 0x5EA2DB09, 0x9F7524EB, 0xD5B3A59F,
    0x4B1D77FD, 0x20F1F73F, 0xD77FF57A, 0x27725E5D, 0xF36C3F92, 0xF792D043, 0x67FCC82E, 0xECC61DF9,
    0x2BF1C09D, 0xE54F63A0, 0x9DCDBDC3, 0xFA5EA9FF, 0xCF6CC1A7, 0xC8DF8D5F, 0xCF18FF24, 0xFF9F1C5F,
    0xE50053FB, 0xDF28BA28, 0xFE767E48, 0x6DA0126F, 0xEEAE4FFA, 0x9A092738, 0xF1938EEF, 0x4DCE3BBD,
    0x5F923FB8, 0xCA5738DC, 0xEE2AE69C, 0x72C54E6E, 0x71C53A76, 0x71F02A0E, 0x50F80CC2, 0xEB383C49,
    0x91D59DB4, 0x6DA6799A, 0xCB7BA87B, 0x888C3DDB, 0xBFAB3175, 0xBFEEE2FA, 0xC4982A47, 0xC2FF293C,
    0xED91FF57, 0x799AA49D, 0x75C79467, 0x3F1A73B8, 0x862BC788, 0x2EA67888, 0xA4FE9FF9, 0x8E549FE9,
    0xE8FF9DE4, 0xAF5C4BFC, 0xF18E8370, 0xFCFFA48E, 0xF4AAB189, 0xFCD3F6DF, 0x7DB78D86, 0x8AE2B373,
    0x80941D26, 0xD74DFDA6, 0x3A07CDCB, 0xD5D889E4, 0x486EDEA4, 0xC4CEAABD, 0x77398557, 0xC561749F,
    0xBC921BD8, 0x719BABDC, 0x80701ACA, 0xDE4FF701, 0x527E87CA, 0x8BCA9AC4, 0x4D8A2E29, 0xEFFC8C58,
    0x3DC517AB, 0x793C89ED, 0x9C3E49D5, 0xA6B9F54B, 0x270F217D, 0x2BE9BC4C, 0xC973DC5C, 0x97E66ED4,
    0x2E26FAFC, 0x48AF6BC2, 0xFE3B7A91, 0xE43E53BD, 0x72949BA1, 0x7B9CF87F, 0x87B7517A, 0xE8D47929,
    0xA7E2DA7F, 0xD77E925E, 0xEA778CFF, 0xCB0114C5, 0x67E7FE6A, 0x1FEE51BC, 0xE370944A, 0x0C74C6D9,
    0x8255DCA6, 0xAC4DED45, 0x5CDD7F12, 0x37D31A2C, 0x953FCD1F, 0x93B527E5, 0x3ADACB39, 0xAD59A77B,
    0x94A7BDBA, 0x6E1EB0F2, 0xFD4E5DC6, 0x8DA39CF8, 0x5CE5EFA8, 0x3E53F9D3, 0x330A4ABC, 0xEEC85FB1,
    0xA9091ED8, 0xCDB5CEC8, 0xD9763CD8, 0xDDF59F9E, 0x579DFC76, 0xE54F7B54, 0x54AECDED, 0x2F20350A,
    0xAAB749FF, 0x4F6DACFA, 0xEE69ECB4, 0x3BCF5314, 0x53FB943A, 0xA347CEF4, 0x24ED7AFA, 0x6C92620B,
    0x5D4E6C6A, 0x2B551EEF, 0xE8F7F4BD, 0x39794AB2, 0x079BE63B, 0xCE3DD43D, 0xE7E67684, 0x232535E0,
    0x5D1D9C9C, 0x899DE8BF, 0x2B7F1AA3, 0x4EBE7142, 0x9FCBCD8D, 0x492D75DA, 0x2FAFD629, 0xD2BA327D,
    0xAF8E1EBB, 0x35B7E958, 0xB2764CFA, 0x5652F257, 0xFD7F228F, 0xA6F1BE23, 0x0777BFED, 0xFCFF2E3F,
    0x9D727B44, 0xEE3D3353, 0x500E50E5, 0x551CCEC5, 0xE1F0490E, 0x3DF5FD4A, 0xDF3A590B, 0xE1059C3A,
    0x89D36F45, 0xEBECE9EF, 0x9EADF698, 0xF3BD8689, 0x5F77EA19, 0x34E65679, 0xE7C43701, 0x1DCED5C9,
    0xB30827E6, 0x70F74A4D, 0x81D60D55, 0xDF49F98C, 0x69BEA4E4, 0x7AEE59BA, 0x3427AFDA, 0x339A5B2A,
    0xFDAC2467, 0x22EB48F0, 0x2B0A5FE2, 0xF48C4DF2, 0x52C7FEAB, 0xFEDFFDE6, 0xD6F4FC96, 0x6BF7DDEF,
    0xFC3867D4, 0x9DBC28E5, 0xFF8B621A, 0xFF27FCA1, 0xE27B13E7, 0x0628C7A2, 0xCEE3D4DD, 0x484EEFF4,
    0xAC139E73, 0x3727E559, 0x487C43DE, 0xADF27E27, 0xE7B6DC3E, 0x152596DF, 0xE90FC9A1, 0x5D5E7E22,
    0x9309A739, 0x913FE11F, 0x54CE4195, 0x3FE95320, 0xF1F16E5F, 0xDF5DFFD5, 0x18C75D8F, 0xC3E7D21E,
    0x0835D657, 0xEDBFEAAB, 0x56F76E6C, 0x56BC4BEC, 0xE7EAF794, 0x3352F48F, 0xC4236A4F, 0x70A17307,
    0xAE9F9F7E, 0xA7B0B846, 0xFF8BA228, 0x8AA2288A, 0xA2288AA2, 0x288AA228, 0x8AF7C73F, 0x32B07C1C,
};

constexpr const char* kXmlData = R"(
<font>
  <info face="mini" size="8" bold="0" italic="0" smooth="0"/>
  <common lineHeight="8" base="7" scaleW="128" scaleH="64" pages="1" packed="0"/>
  <chars count="191">
    <char id="197" x="1" y="1" width="5" height="9" xoffset="0" yoffset="-2" xadvance="6"/>
    <char id="253" x="7" y="1" width="4" height="9" xoffset="0" yoffset="0" xadvance="5"/>
    <char id="192" x="12" y="1" width="5" height="8" xoffset="0" yoffset="-1" xadvance="6"/>
    <char id="193" x="18" y="1" width="5" height="8" xoffset="0" yoffset="-1" xadvance="6"/>
    <char id="194" x="24" y="1" width="5" height="8" xoffset="0" yoffset="-1" xadvance="6"/>
    <char id="195" x="30" y="1" width="5" height="8" xoffset="0" yoffset="-1" xadvance="6"/>
    <char id="200" x="36" y="1" width="5" height="8" xoffset="0" yoffset="-1" xadvance="6"/>
    <char id="201" x="42" y="1" width="5" height="8" xoffset="0" yoffset="-1" xadvance="6"/>
    <char id="202" x="48" y="1" width="5" height="8" xoffset="0" yoffset="-1" xadvance="6"/>
    <char id="204" x="54" y="1" width="3" height="8" xoffset="0" yoffset="-1" xadvance="4"/>
    <char id="205" x="58" y="1" width="3" height="8" xoffset="0" yoffset="-1" xadvance="4"/>
    <char id="206" x="62" y="1" width="3" height="8" xoffset="0" yoffset="-1" xadvance="4"/>
    <char id="209" x="66" y="1" width="5" height="8" xoffset="0" yoffset="-1" xadvance="6"/>
    <char id="210" x="72" y="1" width="5" height="8" xoffset="0" yoffset="-1" xadvance="6"/>
    <char id="211" x="78" y="1" width="5" height="8" xoffset="0" yoffset="-1" xadvance="6"/>
    <char id="212" x="84" y="1" width="5" height="8" xoffset="0" yoffset="-1" xadvance="6"/>
    <char id="213" x="90" y="1" width="5" height="8" xoffset="0" yoffset="-1" xadvance="6"/>
    <char id="217" x="96" y="1" width="5" height="8" xoffset="0" yoffset="-1" xadvance="6"/>
    <char id="218" x="102" y="1" width="5" height="8" xoffset="0" yoffset="-1" xadvance="6"/>
    <char id="219" x="108" y="1" width="5" height="8" xoffset="0" yoffset="-1" xadvance="6"/>
    <char id="221" x="114" y="1" width="5" height="8" xoffset="0" yoffset="-1" xadvance="6"/>
    <char id="229" x="120" y="1" width="4" height="8" xoffset="0" yoffset="-1" xadvance="5"/>
    <char id="255" x="1" y="11" width="4" height="8" xoffset="0" yoffset="1" xadvance="5"/>
    <char id="106" x="6" y="11" width="2" height="7" xoffset="0" yoffset="2" xadvance="3"/>
    <char id="167" x="9" y="11" width="4" height="7" xoffset="0" yoffset="1" xadvance="5"/>
    <char id="196" x="14" y="11" width="5" height="7" xoffset="0" yoffset="0" xadvance="6"/>
    <char id="199" x="20" y="11" width="5" height="7" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="203" x="26" y="11" width="5" height="7" xoffset="0" yoffset="0" xadvance="6"/>
    <char id="207" x="32" y="11" width="3" height="7" xoffset="0" yoffset="0" xadvance="4"/>
    <char id="214" x="36" y="11" width="5" height="7" xoffset="0" yoffset="0" xadvance="6"/>
    <char id="220" x="42" y="11" width="5" height="7" xoffset="0" yoffset="0" xadvance="6"/>
    <char id="224" x="48" y="11" width="4" height="7" xoffset="0" yoffset="0" xadvance="5"/>
    <char id="225" x="53" y="11" width="4" height="7" xoffset="0" yoffset="0" xadvance="5"/>
    <char id="226" x="58" y="11" width="4" height="7" xoffset="0" yoffset="0" xadvance="5"/>
    <char id="227" x="63" y="11" width="4" height="7" xoffset="0" yoffset="0" xadvance="5"/>
    <char id="232" x="68" y="11" width="4" height="7" xoffset="0" yoffset="0" xadvance="5"/>
    <char id="233" x="73" y="11" width="4" height="7" xoffset="0" yoffset="0" xadvance="5"/>
    <char id="234" x="78" y="11" width="4" height="7" xoffset="0" yoffset="0" xadvance="5"/>
    <char id="236" x="83" y="11" width="2" height="7" xoffset="0" yoffset="-1" xadvance="3"/>
    <char id="237" x="86" y="11" width="2" height="7" xoffset="0" yoffset="-1" xadvance="3"/>
    <char id="238" x="89" y="11" width="3" height="7" xoffset="0" yoffset="-1" xadvance="4"/>
    <char id="241" x="93" y="11" width="4" height="7" xoffset="0" yoffset="0" xadvance="5"/>
    <char id="242" x="98" y="11" width="4" height="7" xoffset="0" yoffset="0" xadvance="5"/>
    <char id="243" x="103" y="11" width="4" height="7" xoffset="0" yoffset="0" xadvance="5"/>
    <char id="244" x="108" y="11" width="4" height="7" xoffset="0" yoffset="0" xadvance="5"/>
    <char id="245" x="113" y="11" width="4" height="7" xoffset="0" yoffset="0" xadvance="5"/>
    <char id="249" x="118" y="11" width="4" height="7" xoffset="0" yoffset="0" xadvance="5"/>
    <char id="250" x="123" y="11" width="4" height="7" xoffset="0" yoffset="0" xadvance="5"/>
    <char id="251" x="1" y="20" width="4" height="7" xoffset="0" yoffset="0" xadvance="5"/>
    <char id="36" x="6" y="20" width="5" height="6" xoffset="0" yoffset="1" xadvance="6"/>
    <char id="81" x="12" y="20" width="5" height="6" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="103" x="18" y="20" width="4" height="6" xoffset="0" yoffset="3" xadvance="5"/>
    <char id="112" x="23" y="20" width="4" height="6" xoffset="0" yoffset="3" xadvance="5"/>
    <char id="113" x="28" y="20" width="4" height="6" xoffset="0" yoffset="3" xadvance="5"/>
    <char id="121" x="33" y="20" width="4" height="6" xoffset="0" yoffset="3" xadvance="5"/>
    <char id="162" x="38" y="20" width="4" height="6" xoffset="0" yoffset="2" xadvance="5"/>
    <char id="181" x="43" y="20" width="4" height="6" xoffset="0" yoffset="3" xadvance="5"/>
    <char id="228" x="48" y="20" width="4" height="6" xoffset="0" yoffset="1" xadvance="5"/>
    <char id="231" x="53" y="20" width="4" height="6" xoffset="0" yoffset="3" xadvance="5"/>
    <char id="235" x="58" y="20" width="4" height="6" xoffset="0" yoffset="1" xadvance="5"/>
    <char id="239" x="63" y="20" width="3" height="6" xoffset="0" yoffset="0" xadvance="4"/>
    <char id="246" x="67" y="20" width="4" height="6" xoffset="0" yoffset="1" xadvance="5"/>
    <char id="252" x="72" y="20" width="4" height="6" xoffset="0" yoffset="1" xadvance="5"/>
    <char id="254" x="77" y="20" width="4" height="6" xoffset="0" yoffset="2" xadvance="5"/>
    <char id="33" x="82" y="20" width="1" height="5" xoffset="1" yoffset="2" xadvance="3"/>
    <char id="35" x="84" y="20" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="38" x="90" y="20" width="4" height="5" xoffset="0" yoffset="2" xadvance="5"/>
    <char id="40" x="95" y="20" width="2" height="5" xoffset="0" yoffset="2" xadvance="3"/>
    <char id="41" x="98" y="20" width="2" height="5" xoffset="0" yoffset="2" xadvance="3"/>
    <char id="47" x="101" y="20" width="4" height="5" xoffset="0" yoffset="2" xadvance="5"/>
    <char id="48" x="106" y="20" width="4" height="5" xoffset="0" yoffset="2" xadvance="5"/>
    <char id="49" x="111" y="20" width="3" height="5" xoffset="0" yoffset="2" xadvance="4"/>
    <char id="50" x="115" y="20" width="4" height="5" xoffset="0" yoffset="2" xadvance="5"/>
    <char id="51" x="120" y="20" width="4" height="5" xoffset="0" yoffset="2" xadvance="5"/>
    <char id="52" x="1" y="28" width="4" height="5" xoffset="0" yoffset="2" xadvance="5"/>
    <char id="53" x="6" y="28" width="4" height="5" xoffset="0" yoffset="2" xadvance="5"/>
    <char id="54" x="11" y="28" width="4" height="5" xoffset="0" yoffset="2" xadvance="5"/>
    <char id="55" x="16" y="28" width="4" height="5" xoffset="0" yoffset="2" xadvance="5"/>
    <char id="56" x="21" y="28" width="4" height="5" xoffset="0" yoffset="2" xadvance="5"/>
    <char id="57" x="26" y="28" width="4" height="5" xoffset="0" yoffset="2" xadvance="5"/>
    <char id="59" x="31" y="28" width="2" height="5" xoffset="0" yoffset="3" xadvance="3"/>
    <char id="60" x="34" y="28" width="3" height="5" xoffset="0" yoffset="2" xadvance="4"/>
    <char id="62" x="38" y="28" width="3" height="5" xoffset="0" yoffset="2" xadvance="4"/>
    <char id="63" x="42" y="28" width="4" height="5" xoffset="0" yoffset="2" xadvance="5"/>
    <char id="64" x="47" y="28" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="65" x="53" y="28" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="66" x="59" y="28" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="67" x="65" y="28" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="68" x="71" y="28" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="69" x="77" y="28" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="70" x="83" y="28" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="71" x="89" y="28" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="72" x="95" y="28" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="73" x="101" y="28" width="3" height="5" xoffset="0" yoffset="2" xadvance="4"/>
    <char id="74" x="105" y="28" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="75" x="111" y="28" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="76" x="117" y="28" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="77" x="1" y="34" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="78" x="7" y="34" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="79" x="13" y="34" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="80" x="19" y="34" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="82" x="25" y="34" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="83" x="31" y="34" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="84" x="37" y="34" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="85" x="43" y="34" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="86" x="49" y="34" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="87" x="55" y="34" width="7" height="5" xoffset="0" yoffset="2" xadvance="8"/>
    <char id="88" x="63" y="34" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="89" x="69" y="34" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="90" x="75" y="34" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="91" x="81" y="34" width="2" height="5" xoffset="0" yoffset="2" xadvance="3"/>
    <char id="92" x="84" y="34" width="4" height="5" xoffset="0" yoffset="2" xadvance="5"/>
    <char id="93" x="89" y="34" width="2" height="5" xoffset="0" yoffset="2" xadvance="3"/>
    <char id="98" x="92" y="34" width="4" height="5" xoffset="0" yoffset="2" xadvance="5"/>
    <char id="100" x="97" y="34" width="4" height="5" xoffset="0" yoffset="2" xadvance="5"/>
    <char id="102" x="102" y="34" width="3" height="5" xoffset="0" yoffset="2" xadvance="4"/>
    <char id="104" x="106" y="34" width="4" height="5" xoffset="0" yoffset="2" xadvance="5"/>
    <char id="105" x="111" y="34" width="1" height="5" xoffset="0" yoffset="2" xadvance="2"/>
    <char id="107" x="113" y="34" width="4" height="5" xoffset="0" yoffset="2" xadvance="5"/>
    <char id="108" x="118" y="34" width="2" height="5" xoffset="0" yoffset="2" xadvance="3"/>
    <char id="116" x="121" y="34" width="3" height="5" xoffset="0" yoffset="2" xadvance="4"/>
    <char id="123" x="1" y="40" width="3" height="5" xoffset="0" yoffset="2" xadvance="4"/>
    <char id="124" x="5" y="40" width="1" height="5" xoffset="1" yoffset="2" xadvance="3"/>
    <char id="125" x="7" y="40" width="3" height="5" xoffset="0" yoffset="2" xadvance="4"/>
    <char id="161" x="11" y="40" width="1" height="5" xoffset="0" yoffset="3" xadvance="2"/>
    <char id="163" x="13" y="40" width="4" height="5" xoffset="0" yoffset="2" xadvance="5"/>
    <char id="165" x="18" y="40" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="166" x="24" y="40" width="1" height="5" xoffset="0" yoffset="2" xadvance="2"/>
    <char id="169" x="26" y="40" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="174" x="32" y="40" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="177" x="38" y="40" width="3" height="5" xoffset="0" yoffset="2" xadvance="4"/>
    <char id="182" x="42" y="40" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="188" x="48" y="40" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="189" x="54" y="40" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="190" x="60" y="40" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="191" x="66" y="40" width="4" height="5" xoffset="0" yoffset="2" xadvance="5"/>
    <char id="198" x="71" y="40" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="208" x="77" y="40" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="216" x="83" y="40" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="222" x="89" y="40" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="223" x="95" y="40" width="4" height="5" xoffset="0" yoffset="2" xadvance="5"/>
    <char id="240" x="100" y="40" width="4" height="5" xoffset="0" yoffset="2" xadvance="5"/>
    <char id="247" x="105" y="40" width="3" height="5" xoffset="0" yoffset="3" xadvance="4"/>
    <char id="8364" x="109" y="40" width="5" height="5" xoffset="0" yoffset="2" xadvance="6"/>
    <char id="37" x="115" y="40" width="4" height="4" xoffset="0" yoffset="2" xadvance="5"/>
    <char id="58" x="120" y="40" width="1" height="4" xoffset="1" yoffset="3" xadvance="3"/>
    <char id="97" x="122" y="40" width="4" height="4" xoffset="0" yoffset="3" xadvance="5"/>
    <char id="99" x="1" y="46" width="4" height="4" xoffset="0" yoffset="3" xadvance="5"/>
    <char id="101" x="6" y="46" width="4" height="4" xoffset="0" yoffset="3" xadvance="5"/>
    <char id="109" x="11" y="46" width="5" height="4" xoffset="0" yoffset="3" xadvance="6"/>
    <char id="110" x="17" y="46" width="4" height="4" xoffset="0" yoffset="3" xadvance="5"/>
    <char id="111" x="22" y="46" width="4" height="4" xoffset="0" yoffset="3" xadvance="5"/>
    <char id="114" x="27" y="46" width="4" height="4" xoffset="0" yoffset="3" xadvance="5"/>
    <char id="115" x="32" y="46" width="4" height="4" xoffset="0" yoffset="3" xadvance="5"/>
    <char id="117" x="37" y="46" width="4" height="4" xoffset="0" yoffset="3" xadvance="5"/>
    <char id="118" x="42" y="46" width="4" height="4" xoffset="0" yoffset="3" xadvance="5"/>
    <char id="119" x="47" y="46" width="5" height="4" xoffset="0" yoffset="3" xadvance="6"/>
    <char id="120" x="53" y="46" width="4" height="4" xoffset="0" yoffset="3" xadvance="5"/>
    <char id="122" x="58" y="46" width="4" height="4" xoffset="0" yoffset="3" xadvance="5"/>
    <char id="164" x="63" y="46" width="4" height="4" xoffset="0" yoffset="3" xadvance="5"/>
    <char id="178" x="68" y="46" width="3" height="4" xoffset="0" yoffset="1" xadvance="4"/>
    <char id="179" x="72" y="46" width="3" height="4" xoffset="0" yoffset="1" xadvance="4"/>
    <char id="185" x="76" y="46" width="3" height="4" xoffset="0" yoffset="1" xadvance="4"/>
    <char id="230" x="80" y="46" width="5" height="4" xoffset="0" yoffset="3" xadvance="6"/>
    <char id="248" x="86" y="46" width="4" height="4" xoffset="0" yoffset="3" xadvance="5"/>
    <char id="42" x="91" y="46" width="3" height="3" xoffset="0" yoffset="3" xadvance="4"/>
    <char id="43" x="95" y="46" width="3" height="3" xoffset="0" yoffset="3" xadvance="4"/>
    <char id="61" x="99" y="46" width="3" height="3" xoffset="0" yoffset="3" xadvance="4"/>
    <char id="170" x="103" y="46" width="3" height="3" xoffset="0" yoffset="2" xadvance="4"/>
    <char id="171" x="107" y="46" width="4" height="3" xoffset="0" yoffset="3" xadvance="5"/>
    <char id="176" x="112" y="46" width="3" height="3" xoffset="0" yoffset="1" xadvance="4"/>
    <char id="186" x="116" y="46" width="3" height="3" xoffset="0" yoffset="2" xadvance="4"/>
    <char id="187" x="120" y="46" width="4" height="3" xoffset="0" yoffset="3" xadvance="5"/>
    <char id="215" x="1" y="51" width="3" height="3" xoffset="0" yoffset="3" xadvance="4"/>
    <char id="34" x="5" y="51" width="3" height="2" xoffset="0" yoffset="2" xadvance="4"/>
    <char id="39" x="9" y="51" width="1" height="2" xoffset="1" yoffset="2" xadvance="3"/>
    <char id="44" x="11" y="51" width="2" height="2" xoffset="0" yoffset="6" xadvance="3"/>
    <char id="94" x="14" y="51" width="3" height="2" xoffset="0" yoffset="2" xadvance="4"/>
    <char id="96" x="18" y="51" width="2" height="2" xoffset="0" yoffset="1" xadvance="3"/>
    <char id="126" x="21" y="51" width="4" height="2" xoffset="0" yoffset="3" xadvance="5"/>
    <char id="172" x="26" y="51" width="3" height="2" xoffset="0" yoffset="4" xadvance="4"/>
    <char id="180" x="30" y="51" width="2" height="2" xoffset="0" yoffset="1" xadvance="3"/>
    <char id="184" x="33" y="51" width="2" height="2" xoffset="0" yoffset="7" xadvance="3"/>
    <char id="45" x="36" y="51" width="3" height="1" xoffset="0" yoffset="4" xadvance="4"/>
    <char id="46" x="40" y="51" width="1" height="1" xoffset="1" yoffset="6" xadvance="3"/>
    <char id="95" x="42" y="51" width="4" height="1" xoffset="0" yoffset="7" xadvance="5"/>
    <char id="168" x="47" y="51" width="3" height="1" xoffset="0" yoffset="1" xadvance="4"/>
    <char id="173" x="51" y="51" width="2" height="1" xoffset="0" yoffset="4" xadvance="3"/>
    <char id="175" x="54" y="51" width="3" height="1" xoffset="0" yoffset="1" xadvance="4"/>
    <char id="183" x="58" y="51" width="1" height="1" xoffset="0" yoffset="4" xadvance="2"/>
    <char id="32" x="60" y="51" width="0" height="0" xoffset="0" yoffset="127" xadvance="3"/>
  </chars>
</font>
)";

}  // namespace

Ref<runtime::ByteArray> MiniBitmapFont::pixels() {
  auto bytes = runtime::make<runtime::ByteArray>();
  for (uint32_t word : kBitmapData) bytes->writeUnsignedInt(word);
  bytes->uncompress();
  return bytes;
}

Ref<textures::Texture> MiniBitmapFont::texture() {
  auto bitmap = runtime::make<platform::display::BitmapData>(BITMAP_WIDTH, BITMAP_HEIGHT);
  bitmap->setPixels(bitmap->rect(), pixels());
  return textures::Texture::fromBitmapData(bitmap, false, false, 1, "bgra");
}

const Ref<runtime::XML>& MiniBitmapFont::xml() {
  static const Ref<runtime::XML> document = runtime::XML::parse(kXmlData);
  return document;
}

}  // namespace engine::text
