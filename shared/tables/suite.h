// Suite-wide tables: company, workstations, users, messages, reference lists, series, texts, error log.
#pragma once
#include "storage/decl.h"
namespace db {

// ZIM14: company record
struct ZIM14_Rec {
    st::Str<45> IP;       // company name, first line (window caption, report headers)
    st::Str<45> IP2;      // company name, second line (report headers)
    st::Str<15> IP_KOD;   // company code (printed through the code formatter)
    st::Str<70> ADRESAS;  // company address
    st::Str<70> LEIDIM;
    st::Str<70> LEIDIM2;
    st::Str<1> FIFO;
    st::Str<30> VB_INF;
    st::Str<5> LTB_INF;
    st::Long reserved351;  // kept unchanged
    st::Str<35> IVP;       // position of the head of the company (orders, documents)
    st::Str<35> IV_PAV;    // name of the head of the company
    st::Str<35> IFP;       // position of a signatory offered by the signatory choice
    st::Str<35> IF_PAV;    // name of that signatory
    st::Str<35> IO_PAV;
    st::Str<35> IK_PAV;
    st::Str<35> SF_PAR;  // position of a signatory offered by the signatory choice
    st::Str<35> SF_PAV;  // name of that signatory
    st::Str<35> L_PAR;
    st::Str<35> L_PAV;
    st::Str<35> T_PAR;
    st::Str<35> T_PAV;
    st::Str<35> VIS_PAR;  // position of the one responsible for HR matters
    st::Str<35> VIS_PAV;  // name of the one responsible for HR matters
    st::Str<35> BUH_PAR;  // position of the accountant (a signatory offered by the signatory choice)
    st::Str<35> BUH_PAV;  // name of the accountant
    st::Dec<2, 2> DKDS;
    st::Dec<2, 2> DKDS6;
    st::Dec<2, 2> NDAK;
    st::Dec<2, 2> KOFK;
    st::Dec<2, 2> KOFLK;
    st::Dec<2, 2> KOFPV;
    st::Short VAL_KOD;  // currency code
    st::Str<3> VAL_PVD;
    st::Str<3> VAL_PVM;
    st::Str<15> DR_KOD;  // the employer's social-insurance code (notices)
    st::Str<9> SSD30;
    st::Dec<3, 2> VDS;
    st::Dec<3, 2> VDS6;
    st::Str<1> LT_CT;
    st::Str<1> KOL_DARB;
    st::Byte COM_NR;
    st::Str<1> APSK;
    st::Byte PR_POZ;
    st::Byte SK_POZ;
    st::Byte PLN;
    st::Byte VER;
    st::Byte ORT;
    st::Byte ANT;
    st::Byte NLD;
    st::Byte ZUB;
    st::Byte DOK;
    st::Byte APR;
    st::Byte SAU;
    st::Byte ADT;
    st::Byte REZ;
    st::Byte RLZ;
    st::Byte NAU;
    st::Byte TAR;
    st::Str<2> NR_SF;
    st::Str<2> NR_H;
    st::Str<2> NR_V;
    st::Str<2> NR_VV;
    st::Byte SF_EIL;
    st::Byte H_EIL;
    st::Byte V_EIL;
    st::Byte VV_EIL;
    st::Str<10> FIRMA;  // customer code, compared with fixed customer codes to switch customer-specific behaviour
    st::Str<1> DUS_POZ;
    st::Short AMO_NN;
    st::Str<9> AMO_SSAK;
    st::Str<9> TAR500;
    st::Str<9> TAR600;
    st::Str<9> PRE500;
    st::Str<9> PRE600;
    st::Short VOD_NN;
    st::Str<9> VOD_SSAK;
    st::Short NUOL_NN;
    st::Str<9> NUOL_SSAK;
    st::Long PVM_KRED;
    st::Str<9> TAR_SSAD;
    st::Str<9> TAR_SSAK;
    st::Str<15> L;
    st::Str<15> T;
    st::Str<15> P;
    st::Str<15> PR;
    st::Short SF_MA;
    st::Short SF_MAPIRK;
    st::Long SF_PVMM;
    st::Long SF_PVMG;
    st::Short SF_OK;
    st::Short SF_OK2;
    st::Short SF_OKPIRK;
    st::Str<16> SF_DOKT;
    st::Byte SF_SK;
    st::Str<1> SF_KAIN;
    st::Dec<3, 2> DLSP;
    st::Dec<3, 2> BIUL_KOEF;
    st::Byte MIN_;
    st::Short MMA;
    st::Byte KSK;
    st::Byte NR1;
    st::Byte NR2;
    st::Byte GAV;
    st::Str<20> SF_TIEK;
    st::Str<20> SF_PIRK;
    st::Str<1> SODR_POZ;  // one-character setting; older code counts option n of STR_POZ as character n+92 from here
    st::Str<30> PAV_PSF;
    st::Str<30> PAV_SF;
    st::Str<30> PAV_VAZT;
    st::Byte BAL_POZ;
    st::Str<200> STR_POZ;  // option string, one character per option ("1" = on); positions in the list below
    st::Str<15> SER;
    st::Str<15> VAZT_SER;
    st::Str<15> KAR_DR_KOD;  // an employer code written on the social-insurance notices
    st::Str<35> PAK_P;
    st::Str<13> I_KOD;
    st::Byte reserved1633;  // kept unchanged
    st::Byte reserved1634;  // kept unchanged
    st::Dec<2, 2> VVK;
    st::Dec<2, 2> SVK;
    st::Byte APD;
    st::Str<9> GF_REZ;
    st::Str<9> SOD_REZ;
    st::Dec<3, 2> MNLD;
    st::Str<9> AT_REZ;
    st::Byte LIM_V_D1;
    st::Byte LIM_V_D2;
    st::Dec<3, 2> LIM_V_SUM;
    st::Short SF_OK3;
    st::Str<2> NR_PR;
    st::Dec<3, 2> PAJ_TAR;
    st::Long PVM_M_G;
    st::Dec<3, 2> PVM_TARM;
    st::Dec<3, 2> PVM_TARP;
    st::Str<35> PSD_SSAD;
    st::Dec<7, 2> REZERV1;
    st::Long REZERV2;        // a year: the vacation reports take its low 16 bits as their default year
    st::Short reserved1738;  // kept unchanged
    st::Short reserved1740;  // kept unchanged
    st::Byte reserved1742;   // kept unchanged
    st::Short reserved1743;  // kept unchanged
    st::Byte BAR_TIP;
    st::Byte REZ_POZ;
    st::Str<9> SSAD_A;
    st::Str<9> SSAD_S;
    st::Str<9> SSAK_R;
    st::Short STR_A;
    st::Short STR_S;
    st::Str<70> B_ADR;
    st::Str<9> SSAK_S;
    st::Dec<3, 3> LOJ_KOEF;
    st::Short PRAD_D1;
    st::Short PRAD_D2;
    st::Short PRAD_D3;
    st::Short SF_ST;
    st::Short SF_STPIRK;
    st::Long NAK_PBL;        // end of the night-work period (time)
    st::Long NAK_PRL;        // start of the night-work period (time); edited in the general settings window
    st::Dec<5, 6> EUR_KURS;  // litas to euro conversion rate (6 decimal places)
    st::Long LTEUR_DAT;      // date of the conversion to the euro
    st::Byte LTEUR_POZ;      // 1 = amounts have been converted to the euro
    st::Str<9> SASK_NUKR;
    st::Short SEN_EUR_KD;
    st::Short MK_KOD;
    st::Byte MK_POZ;
    st::Str<9> MK_SSAD;
    st::Short MK_STR;
    st::Byte PRAD_D0;
    st::Long ATO_KD_D;
    st::Dec<2, 2> KONV;
    st::Dec<2, 2> KOSN;
    st::Dec<2, 2> KOSV;
};
static_assert(sizeof(ZIM14_Rec) == 1924);
struct ZIM14_Keys {};
struct ZIM14 : ZIM14_Keys {
    using Rec = ZIM14_Rec;
    static const st::TableDecl& decl();
};

// ZIM16: workstation and user settings
struct ZIM16_Rec {
    st::Str<35> KVARDAS;  // computer name (its first 35 characters)
    st::Long PAR1;  // keypad option: 1 numeric keypad as Windows sets it (set on a new row), 0 its decimal key types a period
    st::Long PAR2;
    st::Long PAR3;
    st::Long PAR4;
    st::Long PAR5;
    st::Long PAR6;
    st::Long PAR7;
    st::Long PAR8;
    st::Long PAR9;
    st::Long PAR10;  // time of the latest start of the HR program on this workstation
    st::Long PAR11;  // date of that start
    st::Long PAR12;  // font size of the windows: 0 = 10 points, 1 = 12 points, any other value 14 points
    st::Long PAR13;
    st::Long PAR14;
    st::Long PAR15;
    st::Str<35> PAR16;  // name of the user who last closed the HR program on this workstation
    st::Str<35> PAR17;
    st::Str<35> PAR18;
    st::Str<35> PAR19;
    st::Str<45> PAR20;
    st::Arr<st::Long, 2> A1;   // latest start and close time of day of program 1 here (A1 to A20 by program number; HR uses A13)
    st::Arr<st::Long, 2> A2;   // DIM(2)
    st::Arr<st::Long, 2> A3;   // DIM(2)
    st::Arr<st::Long, 2> A4;   // DIM(2)
    st::Arr<st::Long, 2> A5;   // DIM(2)
    st::Arr<st::Long, 2> A6;   // DIM(2)
    st::Arr<st::Long, 2> A7;   // DIM(2)
    st::Arr<st::Long, 2> A8;   // DIM(2)
    st::Arr<st::Long, 2> A9;   // DIM(2)
    st::Arr<st::Long, 2> A10;  // DIM(2)
    st::Arr<st::Long, 2> A11;  // DIM(2)
    st::Arr<st::Long, 2> A12;  // DIM(2)
    st::Arr<st::Long, 2> A13;  // DIM(2)
    st::Arr<st::Long, 2> A14;  // DIM(2)
    st::Arr<st::Long, 2> A15;  // DIM(2)
    st::Arr<st::Long, 2> A16;  // DIM(2)
    st::Arr<st::Long, 2> A17;  // DIM(2)
    st::Arr<st::Long, 2> A18;  // DIM(2)
    st::Arr<st::Long, 2> A19;  // DIM(2)
    st::Arr<st::Long, 2> A20;  // DIM(2)
    st::Str<250> STEXT;
    st::Byte SPAR;
    st::Str<20> C_U_NAME;  // Windows user name
};
static_assert(sizeof(ZIM16_Rec) == 711);
struct ZIM16_Keys {
    static constexpr int VARDAS_KEY = 0;
};
struct ZIM16 : ZIM16_Keys {
    using Rec = ZIM16_Rec;
    static const st::TableDecl& decl();
};

// VTEK: users and rights
struct VTEK_Rec {
    st::Str<15> VA;  // user name (15 characters; compared ignoring case)
    st::Str<15> KO;  // the user's password
    st::Byte ADM;    // administrator flag
    st::Byte T1;     // level in slot 1 (T1..T25 by program; HR 13 = T8, fleet 12 = T11): 0 view, 1 enter, 2 delete, 3 all, 4 none
    st::Str<20>
        PAP1;  // extra 20-character setting of the program in slot 1 (VTK:PAP1 belongs to VTK:T1, VTK:PAP2 to VTK:T2, and so on)
    st::Byte T2;
    st::Str<20> PAP2;
    st::Byte T3;
    st::Str<20> PAP3;
    st::Byte T4;
    st::Str<20> PAP4;
    st::Byte T5;
    st::Str<20> PAP5;
    st::Byte T6;
    st::Str<20> PAP6;
    st::Byte T7;
    st::Str<20> PAP7;
    st::Byte T8;
    st::Str<20> PAP8;
    st::Byte T9;
    st::Str<20> PAP9;
    st::Byte T10;
    st::Str<20> PAP10;
    st::Byte T11;
    st::Str<20> PAP11;
    st::Byte T12;
    st::Str<20> PAP12;
    st::Byte T13;
    st::Str<20> PAP13;
    st::Byte T14;
    st::Str<20> PAP14;
    st::Byte T15;
    st::Str<20> PAP15;
    st::Byte T16;
    st::Str<20> PAP16;
    st::Byte T17;
    st::Str<20> PAP17;
    st::Byte T18;  // rule set of the user (TAISRINK id; 0 = no restriction)
    st::Str<20> PAP18;
    st::Byte T19;
    st::Str<20> PAP19;
    st::Byte T20;
    st::Str<20> PAP20;
    st::Byte T21;
    st::Str<20> PAP21;
    st::Byte T22;
    st::Str<20> PAP22;
    st::Byte T23;
    st::Str<20> PAP23;
    st::Byte T24;
    st::Str<20> PAP24;
    st::Byte T25;
    st::Str<20> PAP25;
    st::Str<255> MTEIS;  // rights flags, one character per position (mostly "1" = forbidden); positions in the list below
    st::Short VID;       // user number of the user, written into the documents the user enters
    st::Long ID;         // user id; the user's e-mail settings row in QMAIL has the number id + 10000
};
static_assert(sizeof(VTEK_Rec) == 817);
struct VTEK_Keys {
    static constexpr int VAR_KEY = 0;
};
struct VTEK : VTEK_Keys {
    using Rec = VTEK_Rec;
    static const st::TableDecl& decl();
};

// MSG: message texts and the administrator lock
struct MSG_Rec {
    st::Short NR;  // message number (9999 = administrator lock row)
    st::Str<50>
        PRN;  // message text (for row 9999: the first three characters are the seconds left before running programs close)
};
static_assert(sizeof(MSG_Rec) == 52);
struct MSG_Keys {
    static constexpr int MSG_KEY = 0;
};
struct MSG : MSG_Keys {
    using Rec = MSG_Rec;
    static const st::TableDecl& decl();
};

// PAVAD: reference lists
struct PAVAD_Rec {
    st::Byte ZNR;         // list number
    st::Short KOD;        // code within the list
    st::Str<35> PAV;      // name of the code (unique within the list, ignoring case)
    st::Str<20> ASM_KOD;  // spare text column (a identity code in lists of people)
    st::Str<35> PAR;      // spare text column (a position in lists of people)
    st::Str<70> STR1;     // spare text column
    st::Str<50> STR2;     // spare text column
    st::Str<50> STR3;     // spare text column (the blank type of document series in list of document kinds)
    st::Long
        PAP1;  // spare number column; in list 179 (document templates) the template kind: 1 hiring, 2 dismissal, 3 contracts, ...
    st::Long PAP2;           // spare number column
    st::Long PAP3;           // spare number column
    st::Dec<7, 4> PAP4;      // spare decimal column (4 places)
    st::Byte ZNR_KOD_NEN;    // 1 = entry no longer used
    st::Short P_NR_GR;       // spare number column
    st::Dec<3, 2> PVM_PARD;  // sales VAT rate (lists of the accounting programs)
    st::Dec<3, 2> PVM_PIRK;  // purchase VAT rate
    st::Short BVPZ;          // spare number column
};
static_assert(sizeof(PAVAD_Rec) == 293);
struct PAVAD_Keys {
    static constexpr int NR_KEY = 0;
    static constexpr int PAV_KEY = 1;
};
struct PAVAD : PAVAD_Keys {
    using Rec = PAVAD_Rec;
    static const st::TableDecl& decl();
};

// PAVADA: second view of PAVAD (prefix PAA): the same file, fields and keys, its own buffer and position
struct PAVADA : PAVAD_Keys {
    using Rec = PAVAD_Rec;
    static const st::TableDecl& decl();
};

// PAVADPS: reference list with long codes
struct PAVADPS_Rec {
    st::Byte ZNR;     // list number
    st::Long KOD;     // code within the list (32-bit)
    st::Str<35> PAV;  // name of the code
    st::Str<20> ASM_KOD;
    st::Str<35> PAR;
    st::Str<50> STR1;
    st::Str<50> STR2;
    st::Str<50> STR3;
    st::Long PAP1;
    st::Long PAP2;
    st::Long PAP3;
    st::Dec<7, 4> PAP4;
    st::Byte ZNR_KOD_NEN;
    st::Short P_NR_GR;
    st::Dec<3, 2> PVM_PARD;
    st::Dec<3, 2> PVM_PIRK;
    st::Short BVPZ;
};
static_assert(sizeof(PAVADPS_Rec) == 275);
struct PAVADPS_Keys {
    static constexpr int NR_KEY = 0;
    static constexpr int PAV_KEY = 1;
};
struct PAVADPS : PAVADPS_Keys {
    using Rec = PAVADPS_Rec;
    static const st::TableDecl& decl();
};

// BLNK: document series and numbered blanks
struct BLNK_Rec {
    st::Byte POZ;     // state of the number: 0 a free blank, 2 a number taken, other values further states
    st::Str<15> SER;  // series
    st::Long NR;      // number within the series
    st::Short DOKNR;  // document kind that took the number
    st::Long DATA;    // date of the document (date)
    st::Long DN;      // document number
    st::Byte TIP;     // blank type (document kind group)
};
static_assert(sizeof(BLNK_Rec) == 31);
struct BLNK_Keys {
    static constexpr int SER_KEY = 0;
    static constexpr int INV_KEY = 1;
};
struct BLNK : BLNK_Keys {
    using Rec = BLNK_Rec;
    static const st::TableDecl& decl();
};

// BLNKA: second view of BLNK (prefix BLNA): the same file, fields and keys, its own buffer and position
struct BLNKA : BLNK_Keys {
    using Rec = BLNK_Rec;
    static const st::TableDecl& decl();
};

// TAISRINK: rule sets
struct TAISRINK_Rec {
    st::Byte ID;      // rule-set id
    st::Str<20> PAV;  // name of the rule set
    st::Long ST;
    st::Long MA;
    st::Long TPPVM;
    st::Long ATSISK;
    st::Short OK1;
    st::Short OK2;
    st::Str<15> SF_SER;
    st::Str<15> KASA_SER;
    st::Str<45> ADRESAS;
    st::Str<20> KASA_NR;
    st::Byte K_TIP;
};
static_assert(sizeof(TAISRINK_Rec) == 137);
struct TAISRINK_Keys {
    static constexpr int ID_KEY = 0;
};
struct TAISRINK : TAISRINK_Keys {
    using Rec = TAISRINK_Rec;
    static const st::TableDecl& decl();
};

// TAISEIL: rule-set rows
struct TAISEIL_Rec {
    st::Byte ID;         // rule-set id
    st::Byte TIPAS;      // kind of value: 4 unit, 5 collective
    st::Str<9> REIKSME;  // the allowed value (a unit or collective code as text)
};
static_assert(sizeof(TAISEIL_Rec) == 11);
struct TAISEIL_Keys {
    static constexpr int ID_KEY = 0;
};
struct TAISEIL : TAISEIL_Keys {
    using Rec = TAISEIL_Rec;
    static const st::TableDecl& decl();
};

// SENPRA: messages between users
struct SENPRA_Rec {
    st::Str<15> G_ID;         // recipient's user name
    st::Str<500> PRANESIMAS;  // message text
    st::Byte KOMANDA;         // command to the recipient's program
    st::Long LAUKAS1;         // value passed with the command
    st::Dec<7, 2> LAUKAS2;    // decimal value passed with the command
    st::Str<15> S_ID;         // sender's user name
};
static_assert(sizeof(SENPRA_Rec) == 542);
struct SENPRA_Keys {
    static constexpr int G_ID_KEY = 0;
};
struct SENPRA : SENPRA_Keys {
    using Rec = SENPRA_Rec;
    static const st::TableDecl& decl();
};

// SENPRI: reminders
struct SENPRI_Rec {
    st::Long ID;              // reminder id
    st::Time4 PR_LAIKAS;      // time of the reminder
    st::Byte PR_TIPAS;        // kind of reminder
    st::Byte PR_REP;          // repetition
    st::Str<7> PR_KART;       // days of repetition (7 characters, one per weekday)
    st::Byte PR_SVARBUS;      // importance
    st::Byte PR_BUKLE;        // state
    st::Date4 PR_RDATA;       // date of the reminder
    st::Str<500> PR_TEKSTAS;  // reminder text
    st::Str<15> V_ID;         // user name of the owner
    st::Date4 PR_VYKIKI;      // valid until (date)
    st::Byte PRI_ROD_PROG;    // program in which the reminder is shown (program number)
    st::Long PR_SEKANTIS;     // next occurrence
};
static_assert(sizeof(SENPRI_Rec) == 547);
struct SENPRI_Keys {
    static constexpr int ID_KEY = 0;
    static constexpr int VIDA_KEY = 1;
};
struct SENPRI : SENPRI_Keys {
    using Rec = SENPRI_Rec;
    static const st::TableDecl& decl();
};

// QMAIL: e-mail settings
struct QMAIL_Rec {
    st::Long PROG_ID;                          // program number (13 the HR program, 12 the fleet program)
    st::Long VID;                              // sender row: 0 the program's own settings, user id + 10000 a user's own settings
    st::Str<255> FROM;                         // sender address
    st::Str<80> SERVER;                        // SMTP server
    st::Short PORT;                            // SMTP port (25 by default)
    st::Long SEC_MAIL;                         // secure mail (SSL)
    st::Str<255> USER;                         // SMTP user name
    st::Str<255> PASS;                         // SMTP password
    st::Long TIMEOUT;                          // time-out
    st::Long SEC_TLS;                          // use STARTTLS
    st::Str<252> CERTIFICATE;                  // certificate file
    st::Str<252> PRIVATEKEY;                   // private-key file
    st::Str<252> CAROOT;                       // CA root file
    st::Long DONTVERIFYCERTIFICATEWITHCAROOT;  // do not verify the server certificate against the CA root
    st::Long DONTVERIFYCERTIFICATECOMMONNAME;  // do not verify the certificate's common name
    st::Str<252> HELO;                         // HELO name
    st::Str<255> PARASAS;                      // signature text
};
static_assert(sizeof(QMAIL_Rec) == 2138);
struct QMAIL_Keys {
    static constexpr int VID_KEY = 0;
};
struct QMAIL : QMAIL_Keys {
    using Rec = QMAIL_Rec;
    static const st::TableDecl& decl();
};

// VERTAPR: stored texts
struct VERTAPR_Rec {
    st::Byte KODAS;  // kind of text
    st::Long NN;     // number within the kind
};
static_assert(sizeof(VERTAPR_Rec) == 5);
struct VERTAPR_Keys {
    static constexpr int KODAS_KEY = 0;
};
struct VERTAPR : VERTAPR_Keys {
    using Rec = VERTAPR_Rec;
    static const st::TableDecl& decl();
};

// VERSION: program versions
struct VERSION_Rec {
    st::Byte PROGID;      // program number (13 the HR program, 12 the fleet program)
    st::Str<20> VERSIJA;  // version text that the program writes at start
};
static_assert(sizeof(VERSION_Rec) == 21);
struct VERSION_Keys {
    static constexpr int PROGID_KEY = 0;
};
struct VERSION : VERSION_Keys {
    using Rec = VERSION_Rec;
    static const st::TableDecl& decl();
};

// ERRORLOG: error log
struct ERRORLOG_Rec {
    st::Str<1024> TXTEILUTE;  // one line of the log
};
static_assert(sizeof(ERRORLOG_Rec) == 1024);
struct ERRORLOG_Keys {};
struct ERRORLOG : ERRORLOG_Keys {
    using Rec = ERRORLOG_Rec;
    static const st::TableDecl& decl();
};

}  // namespace db
