// The font-face list of the system data, index order as stored in System.dat.
#include "data/FontFaceList.h"

// Turns a font-face number into a face name: GetFontFaceName brings the number into range, then
// reads this table. Position is the only link between the two, so a name inserted or moved shifts
// what existing numbers select; one put before "Arial" would take over index 18. A new name
// therefore belongs at the end, with FONTFACE_COUNT raised to match, since a count above the
// number of names leaves null pointers. Japanese names are Shift-JIS bytes, with literals cut
// wherever a hex digit follows an escape.
const char* const g_FontFaceList[FONTFACE_COUNT] = {
    "System",
    "Terminal",
    "FixedSys",
    "Roman",
    "Script",
    "Modern",
    "Small Fonts",
    "MS Serif",
    "WST_Czec",
    "WST_Engl",
    "WST_Fren",
    "WST_Germ",
    "WST_Ital",
    "WST_Span",
    "WST_Swed",
    "Courier",
    "MS Sans Serif",
    "Marlett",
    "Arial",
    "Arial CE",
    "Arial CYR",
    "Arial Greek",
    "Arial TUR",
    "Arial Baltic",
    "Courier New",
    "Courier New CE",
    "Courier New CYR",
    "Courier New Greek",
    "Courier New TUR",
    "Courier New Baltic",
    "Lucida Console",
    "Lucida Sans Unicode",
    "Times New Roman",
    "Times New Roman CE",
    "Times New Roman CYR",
    "Times New Roman Greek",
    "Times New Roman TUR",
    "Times New Roman Baltic",
    "Wingdings",
    "Symbol",
    "Verdana",
    "Arial Black",
    "Comic Sans MS",
    "Impact",
    "Georgia",
    "Franklin Gothic Medium",
    "Palatino Linotype",
    "Tahoma",
    "Trebuchet MS",
    "Webdings",
    "Estrangelo Edessa",
    "Gautami",
    "Latha",
    "Mangal",
    "MV Boli",
    "Raavi",
    "Shruti",
    "Tunga",
    "Sylfaen",
    "\x82l\x82r \x83S\x83V\x83" "b\x83N",  // ＭＳ ゴシック
    "\x82l\x82r \x82o\x83S\x83V\x83" "b\x83N",  // ＭＳ Ｐゴシック
    "MS UI Gothic",
    "\x82l\x82r \x96\xbe\x92\xa9",  // ＭＳ 明朝
    "\x82l\x82r \x82o\x96\xbe\x92\xa9",  // ＭＳ Ｐ明朝
    "Microsoft Sans Serif",
    "Gulim",
    "GulimChe",
    "Dotum",
    "DotumChe",
    "Batang",
    "BatangChe",
    "Gungsuh",
    "GungsuhChe",
    "SimSun",
    "NSimSun",
    "SimSun-PUA",
    "SimHei",
    "MingLiU",
    "PMingLiU",
    "Arial Narrow",
    "Book Antiqua",
    "Bookman Old Style",
    "Century",
    "Century Gothic",
    "Garamond",
    "MS Outlook",
    "HG\xba\xde\xbc\xaf\xb8" "E",  // HGｺﾞｼｯｸE
    "HGP\xba\xde\xbc\xaf\xb8" "E",  // HGPｺﾞｼｯｸE
    "HGS\xba\xde\xbc\xaf\xb8" "E",  // HGSｺﾞｼｯｸE
    "HG\x8a\xdb\xba\xde\xbc\xaf\xb8M-PRO",  // HG丸ｺﾞｼｯｸM-PRO
    "HG\x91n\x89p\x8ap\xba\xde\xbc\xaf\xb8UB",  // HG創英角ｺﾞｼｯｸUB
    "HGP\x91n\x89p\x8ap\xba\xde\xbc\xaf\xb8UB",  // HGP創英角ｺﾞｼｯｸUB
    "HGS\x91n\x89p\x8ap\xba\xde\xbc\xaf\xb8UB",  // HGS創英角ｺﾞｼｯｸUB
    "HG\x91n\x89p\x8ap\xce\xdf\xaf\xcc\xdf\x91\xcc",  // HG創英角ﾎﾟｯﾌﾟ体
    "HGP\x91n\x89p\x8ap\xce\xdf\xaf\xcc\xdf\x91\xcc",  // HGP創英角ﾎﾟｯﾌﾟ体
    "HGS\x91n\x89p\x8ap\xce\xdf\xaf\xcc\xdf\x91\xcc",  // HGS創英角ﾎﾟｯﾌﾟ体
    "HG\x90\xb3\x9e\xb2\x8f\x91\x91\xcc-PRO",  // HG正楷書体-PRO
    "InMusicSym",
    "Kartika",
    "Vrinda",
    "\x83\x81\x83" "C\x83\x8a\x83I",  // メイリオ
    "MT Extra",
    "HG\xba\xde\xbc\xaf\xb8M",  // HGｺﾞｼｯｸM
    "HGP\xba\xde\xbc\xaf\xb8M",  // HGPｺﾞｼｯｸM
    "HGS\xba\xde\xbc\xaf\xb8M",  // HGSｺﾞｼｯｸM
    "HG\x8ds\x8f\x91\x91\xcc",  // HG行書体
    "HGP\x8ds\x8f\x91\x91\xcc",  // HGP行書体
    "HGS\x8ds\x8f\x91\x91\xcc",  // HGS行書体
    "HG\x8b\xb3\x89\xc8\x8f\x91\x91\xcc",  // HG教科書体
    "HGP\x8b\xb3\x89\xc8\x8f\x91\x91\xcc",  // HGP教科書体
    "HGS\x8b\xb3\x89\xc8\x8f\x91\x91\xcc",  // HGS教科書体
    "HG\x96\xbe\x92\xa9" "B",  // HG明朝B
    "HGP\x96\xbe\x92\xa9" "B",  // HGP明朝B
    "HGS\x96\xbe\x92\xa9" "B",  // HGS明朝B
    "HG\x96\xbe\x92\xa9" "E",  // HG明朝E
    "HGP\x96\xbe\x92\xa9" "E",  // HGP明朝E
    "HGS\x96\xbe\x92\xa9" "E",  // HGS明朝E
    "HG\x91n\x89p\xcc\xdf\xda\xbe\xde\xdd\xbd" "EB",  // HG創英ﾌﾟﾚｾﾞﾝｽEB
    "HGP\x91n\x89p\xcc\xdf\xda\xbe\xde\xdd\xbd" "EB",  // HGP創英ﾌﾟﾚｾﾞﾝｽEB
    "HGS\x91n\x89p\xcc\xdf\xda\xbe\xde\xdd\xbd" "EB",  // HGS創英ﾌﾟﾚｾﾞﾝｽEB
    "OCRB",
    "Sydnie",
};

// The result points at a string literal, so it stays valid for the whole run and must not be
// freed. Callers get the Shift-JIS bytes unconverted.
const char* GetFontFaceName(int index) {
  // Both -1 and FONTFACE_COUNT fall back to the default; the last index kept is FONTFACE_COUNT -
  // 1. The replacement is not checked again, so FONTFACE_DEFAULT must itself be a valid index.
  if (index < 0 || index >= FONTFACE_COUNT) index = FONTFACE_DEFAULT;
  return g_FontFaceList[index];
}
