/*
 * Keeps the face's expression labels in one place as static strings, so that a rule names a
 * constant and a misspelt one fails to compile. The scene and the tool rules pass these to
 * newEmotion. They are plain character pointers, so == between two of them compares addresses;
 * compare the text instead.
 */
#pragma once

namespace clinic::scene {

// The labels the face switches on to show an expression. The values, not the constant names,
// are the labels; two of them begin with a blank.
class Emotions {
 public:
  // The class only groups names and is never instantiated.
  Emotions() = delete;

  // Unlike the others this pointer is not constant: code can point it at another label at run
  // time, which changes it for all later readers, and it cannot be used in a constant expression.
  static inline const char* NEAUTRAL = "EmotionNeutral";
  static constexpr const char* E_SYPSENA = "eSypsena";
  static constexpr const char* E_KRAPSTO_AUSI_K = "eKrapstoAusiK";
  static constexpr const char* E_KRAPSTO_AUSI_D = "eKrapstoAusiD";
  static constexpr const char* E_NUSTEBUSI = "eNustebusi";
  static constexpr const char* E_SYPSOSI_PO_VEIKSMO = "eSypsosiPoVeiksmo";
  static constexpr const char* E_NUSTEBUSI_TEIGIAMAI = "eNustebusiTeigiamai";
  static constexpr const char* E_JAUSTUKAS_OI = "eJaustukasOi";
  static constexpr const char* E_JAUSTUKAS_UPS = "eJaustukasUps";
  static constexpr const char* E_JAUSTUKAS_AUCH = "eJaustukasAuch";
  static constexpr const char* E_JAUSTUKAS_EUE = "eJaustukasEue";
  static constexpr const char* E_JAUSTUKAS_IUI = "eJaustukasIui";
  static constexpr const char* E_NO = "eNo";
  static constexpr const char* E_NO_UZSIMERKUSI = "eNoUzsimerkusi";
  static constexpr const char* S_THANK_YOU = "sThankYou";
  static constexpr const char* E_SYPSOSI = "eSypsosi";
  static constexpr const char* E_SYPSOSI2 = "eSypsosi2";
  static constexpr const char* SNEEZE = "sneeze";
  static constexpr const char* E_GERIA = "eGeria";
  static constexpr const char* E_SALTA = "eSalta";
  static constexpr const char* E_JAUSTUKAS_OOO = "eJaustukasOoo";
  static constexpr const char* E_PUCIA_NOSI = "ePuciaNosi";
  // The value has no prefix here, so a label cannot be worked out from its constant's name.
  static constexpr const char* E_SUGLUMUS = "suglumus";
  static constexpr const char* E_LIUDNA = "liudna";
  static constexpr const char* E_SYPSENA_NUSTEBUSI = "syosena_nustebusi";
  // A different label from NEAUTRAL: the two texts differ by the leading D alone.
  static constexpr const char* D_NEUTRALI = "DEmotionNeutral";
  static constexpr const char* D_SUSIRAUKUSI = "D_SUSIRAUKUSI";
  static constexpr const char* D_LINKSMA = "D_LINKSMA";
  static constexpr const char* N_Pradine_raksciu = "N_Pradine_raksciu";
  static constexpr const char* N_Pradine_dantys = "N_Pradine_dantys";
  static constexpr const char* N_Purskia_i_nosi = "N_Purskia_i_nosi";
  static constexpr const char* N_Grezia_danti = "N_Grezia_danti";
  static constexpr const char* E_UZSIMERKUSI = "eUzsimerkusi";
  static constexpr const char* N_Pradine_liudna = "N_Pradine_liudna";
  // The leading blank belongs to the label; trimming it would give a different string that no
  // longer equals this one.
  static constexpr const char* N_Pradine_liudna_brown = " N_Pradine_liudna_brown";
  // Besides the blank, the prefix differs: the constant starts with N_ and its text with E_.
  static constexpr const char* N_Lasina_i_ausi = " E_Lasina_i_ausi";
  static constexpr const char* E_GREZIA_DANTI = "eGreziaDanti";
  static constexpr const char* E_LIUDNA_CRY = "eLiudnaCry";
  static constexpr const char* E_LIUDNA_CRY_2 = "eLiudnaCry2";
  static constexpr const char* E_LIUDNA_AUSYS = "eLiudnaAusys";
  static constexpr const char* ADSIDUSTA = "adsidusta";
  static constexpr const char* E_VALO_AUSIS = "eValoAusis";
  static constexpr const char* Rentgenas_pradine = "Rentgenas_pradine";
  static constexpr const char* Bendra_pradine = "Bendra_pradine";
  static constexpr const char* PURSKIA_I_BURNA = "PURSKIA_I_BURNA";
};

}  // namespace clinic::scene
