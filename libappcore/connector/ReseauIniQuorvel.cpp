/*
 * Reads and writes the product's network ini through one process-wide slot that other kinds of
 * network ini share. Instance fills or replaces what the slot holds, and Initialise then adds two
 * states taken from the connector's own ini. For states and profile values, a kind indexes a
 * static table to find its key and default, and the helpers turn the stored QVariant into text,
 * then an integer, then possibly a state. The dictionary groups go round the shared preference
 * object and open the file with their own QSettings. Without a preference object, the product's
 * preferences read as absent and their writers answer false.
 */
#include "libappcore/connector/ReseauIniQuorvel.h"

#include <limits>
#include <optional>

#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <QVariant>

#include "libappcore/connector/ReseauIniVorlink.h"
#include "libappcore/connector/RoutinesConnexionVorlink.h"
#include "libappcore/connector/RoutinesQuorvel.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"
#include "libcorekit/settings/PrefsGeneralesQt.h"

namespace reseau_ini_quorvel {

constexpr char16_t kNomFichier[] = u"ReseauQuorvel.ini";
constexpr char16_t kGroupeDicosPerso[] = u"Dictionnaires";
constexpr char16_t kGroupeDicosAlerte[] = u"DictionnairesAlerte";
constexpr char16_t kCleDossierDicoPerso[] = u"Configuration/EmplacementDicoPersoDefaut";
constexpr char16_t kCleFichiersPersonnels[] = u"Configuration/EmplacementFichPers";
constexpr char16_t kCleMoteurRecherche[] = u"Configuration/MoteurRechercheExterne";
constexpr char16_t kCleTypeProxy[] = u"Configuration/TypeProxy";
constexpr char16_t kCleAdresseProxy[] = u"Configuration/AdresseProxy";
constexpr char16_t kClePortProxy[] = u"Configuration/PortProxy";

// Ties an ini key, section included, to the value given when the file lacks that key.
struct ClePreference {
    char16_t const *cle;
    int defaut;
};

// The product's preference kinds, indexed by kind; a null key is no kind.
ClePreference DonneClePreference(ReseauIniQuorvel::eTypPreference type)
{
    // A row's position is its enum value, so the null row 18 must stay: without it, kind 19
    // (pronunciation) would read the key "ComplementGoogleNgramsAcces". New kinds go at the end,
    // in step with the enum.
    static ClePreference const table[] = {
        {u"Configuration/AfficherPageNouveautes", -1},
        {u"Configuration/AfficherAccompagnement", -1},
        {u"Configuration/AfficherPriseEnMain", -1},
        {u"Configuration/CtrlFiltreContenuDicosQuorvel", -1},
        {u"Configuration/CtrlFiltreContenuWikipedia", -1},
        {u"Configuration/ComplementGlobalAcces", -1},
        {u"Configuration/ComplementWikipediaAcces", -1},
        {u"Configuration/ComplementMoteurCartesAcces", -1},
        {u"Configuration/ComplementGDTAcces", -1},
        {u"Configuration/ComplementTermiumAcces", -1},
        {u"Configuration/ComplementAcademieMedecineAcces", -1},
        {u"Configuration/ComplementAcademiePharmacieAcces", -1},
        {u"Configuration/ComplementMoteurRechercheAcces", -1},
        {u"Configuration/ComplementAutreAcces", -1},
        {u"Configuration/TaireMessageErreurModules", -1},
        {u"Configuration/CDP", 1},
        {u"Configuration/CDA", 1},
        {u"Configuration/PermettreSynchroNuvaris", -1},
        {nullptr, -1},
        {u"Configuration/PermettrePrononciation", -1},
        {u"Configuration/ComplementGoogleNgramsAcces", -1},
        {u"Configuration/ComplementGoogleTrendsAcces", -1},
        {u"Configuration/ComplementUNTermAcces", -1},
    };
    int const i = static_cast<int>(type);
    // An enum variable can carry any cast integer, so -5 or 23 must give the null key instead of
    // reading outside the table.
    return i >= 0 && i < static_cast<int>(std::size(table)) ? table[i] : ClePreference{nullptr, -1};
}

ClePreference DonneClePreferenceLocuteur(ReseauIniQuorvel::eTypPreferenceLocuteur type)
{
    // Indexed by kind like the table above. Only the language defaults to 0; the other rows use
    // -1.
    static ClePreference const table[] = {
        {u"Configuration/PersoLangueUtilisateur", 0},
        {u"Configuration/PersoGraphie", -1},
        {u"Configuration/PersoRegionAnglaise", -1},
        {u"Configuration/PersoRegion", -1},
    };
    int const i = static_cast<int>(type);
    return i >= 0 && i < static_cast<int>(std::size(table)) ? table[i] : ClePreference{nullptr, -1};
}

// The text of an ini value. QSettings reads an unquoted value holding commas
// as a list: it is joined back.
QString TexteDe(QVariant const &valeur)
{
    if (valeur.typeId() == QMetaType::QStringList)
        return valeur.toStringList().join(u',');
    return valeur.toString();
}

// toLongLong fails in the same way for "abc" and for a number too long for 64 bits. This check
// tells them apart by looking at the digits alone, whatever their count.
bool EstEntierDecimal(QString const &texte)
{
    QString const t = texte.trimmed();
    qsizetype i = !t.isEmpty() && (t[0] == u'-' || t[0] == u'+') ? 1 : 0;
    // Refuses an empty text and a sign standing alone.
    if (i >= t.size())
        return false;
    for (; i < t.size(); ++i)
        if (t[i] < u'0' || t[i] > u'9')
            return false;
    return true;
}

// How a stored value reads as an integer.
struct LectureEntier {
    bool present = false;     // the key exists
    bool nombre = false;      // it holds a whole decimal number
    bool horsLimites = false; // a whole number beyond 32 bits
    int valeur = 0;           // the number, or 0 for a text that is none
};

LectureEntier LisEntierIni(PrefsGeneralesQt *prefs, char16_t const *cle)
{
    LectureEntier lu;
    if (!prefs)
        return lu;
    // The invalid default is what marks a missing key. A key that exists with an empty text still
    // counts as present and reads as 0.
    QVariant const brute = prefs->Donne(UniChaine(cle), QVariant(), true);
    if (!brute.isValid())
        return lu;
    lu.present = true;
    QString const texte = TexteDe(brute).trimmed();
    bool ok = false;
    qlonglong const n = texte.toLongLong(&ok);
    // Parsing in 64 bits lets the 32-bit limits be tested: "3000000000" parses, exceeds 2147483647
    // and ends up in horsLimites. "12abc" sets neither flag and leaves valeur at 0.
    if (ok && n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max()) {
        lu.nombre = true;
        lu.valeur = static_cast<int>(n);
    } else if (EstEntierDecimal(texte)) {
        lu.horsLimites = true;
    }
    return lu;
}

// A state from the stored value: absent gives the default; a text that is no
// number reads as 0; anything outside 0 to 3 gives -1.
ReseauIni::eEtat EtatIni(PrefsGeneralesQt *prefs, char16_t const *cle, int defaut)
{
    LectureEntier const lu = LisEntierIni(prefs, cle);
    if (!lu.present)
        return ReseauIni::DonneEtat(defaut);
    // This must come before valeur is used: valeur is still 0 for such a number, so "3000000000"
    // would otherwise read as state 0.
    if (lu.horsLimites)
        return ReseauIni::eEtatAucuneDirective;
    return ReseauIni::DonneEtat(lu.valeur);
}

// Accepts -1 to 3, and relies on the states being consecutive integers.
bool EtatEcrivable(ReseauIni::eEtat etat)
{
    return etat >= ReseauIni::eEtatAucuneDirective && etat <= ReseauIni::eEtatActifModifiable;
}

UniChaine TexteIni(PrefsGeneralesQt *prefs, char16_t const *cle)
{
    if (!prefs)
        return UniChaine();
    // An absent key and an empty value both give an empty text; a caller that must tell them apart
    // asks Existe first.
    return UniChaine(TexteDe(prefs->Donne(UniChaine(cle), QVariant(), true)));
}

} // namespace reseau_ini_quorvel

namespace riq = reseau_ini_quorvel;

ReseauIniQuorvel::ReseauIniQuorvel(bool ecriture, UniChaine const &chemin) : ReseauIni(ecriture, chemin) {}

ReseauIniQuorvel::~ReseauIniQuorvel() = default;

UniChemin ReseauIniQuorvel::DonneNomFichierReseau()
{
    return UniChemin(UniChaine(riq::kNomFichier));
}

ReseauIniQuorvel *ReseauIniQuorvel::Instance(bool ecriture, UniChaine const &chemin)
{
    // This comes before the test for an empty slot, so that a product instance can be made in the
    // same call.
    if (singletonReseauIni && !singletonReseauIni->EstReseauIniQuorvel())
        LibereSingleton();
    // The flag and the path count only while the slot is empty: Instance(true) after
    // Instance(false) gives back the same read-only object.
    if (!singletonReseauIni) {
        ReseauIniQuorvel *nouveau = nullptr;
        if (!chemin.EstVide() && RoutinesFichier::FichierExiste(chemin)) {
            // Only a file of the product's kind: another program's ini (or
            // anything else) handed over gives no instance.
            if (DonneTypReseauIni(UniChemin(chemin)) == eTypeQuorvel)
                nouveau = new ReseauIniQuorvel(ecriture, chemin);
        } else {
            nouveau = new ReseauIniQuorvel(ecriture, chemin);
        }
        if (nouveau) {
            // Initialise is virtual and is called once the object is complete; from the base's
            // constructor the call would not reach this class's version. The slot is filled only
            // afterwards.
            nouveau->Initialise();
            singletonReseauIni = nouveau;
        }
    }
    // The kind is tested again because the slot stays empty when the file was refused; the test
    // also justifies the static_cast.
    return singletonReseauIni && singletonReseauIni->EstReseauIniQuorvel()
               ? static_cast<ReseauIniQuorvel *>(singletonReseauIni)
               : nullptr;
}

ReseauIniQuorvel *ReseauIniQuorvel::Instance(bool ecriture)
{
    return Instance(ecriture, UniChaine());
}

UniChemin ReseauIniQuorvel::DonneCheminPourUtilisateurCourant() const
{
    UniChemin chemin = RoutinesRepertoire::DonneDossierDonneesApplicationUtilisateurItinerantQuorvel();
    // Without this test the file name alone would remain, a path relative to the working folder.
    if (chemin.EstVide())
        return UniChemin();
    chemin.AjouteComposantChemin(DonneNomFichierReseau());
    return chemin;
}

UniChemin ReseauIniQuorvel::DonneCheminDansProduit() const
{
    UniChaine dossier = RoutinesConnexionQuorvel::DonneDossierQuorvel(false);
    // No program folder: no copy of the product (never a path from the root or
    // the working folder).
    if (dossier.EstVide())
        return UniChemin();
    // One call per folder level: a program folder "C:\Q\X\Y" is reduced to "C:\Q", the base to
    // which the configuration subfolder is added.
    RoutinesRepertoire::EnleveDernierDossierRepertoire(dossier);
    RoutinesRepertoire::EnleveDernierDossierRepertoire(dossier);
    // A short path can be used up by the two removals, so it is tested again before a backslash is
    // added.
    if (dossier.EstVide())
        return UniChemin();
    RoutinesRepertoire::AjouteBackslashFinRepertoire(dossier);
    dossier += monSousDossierDansDossierInstallay;
    RoutinesRepertoire::AjouteBackslashFinRepertoire(dossier);
    dossier += UniChaine(riq::kNomFichier);
    return UniChemin(dossier);
}

void ReseauIniQuorvel::Initialise()
{
    // The base is set up first. The early return below therefore leaves a usable instance whose
    // e-mail states keep their initial -1.
    ReseauIni::Initialise();
    UniChemin fichier = RoutinesConnexionVorlink::DonneDossierConfig();
    if (fichier.EstVide())
        return;
    fichier.AjouteComposantChemin(ReseauIniVorlink::DonneNomFichierReseau());
    PrefsGeneralesQt vorlink(fichier, eModeDirect, eAccesLecture, QSettings::IniFormat);
    // The current state is passed as the default, so a missing file or key changes nothing. The
    // connector's ini is a local object here, and later changes to that file are not seen by this
    // instance.
    prefVigimel.etatCorrectionAuto =
        riq::EtatIni(&vorlink, u"Configuration/VigimelCorrectionAuto", static_cast<int>(prefVigimel.etatCorrectionAuto));
    prefVigimel.etatPiecesJointes =
        riq::EtatIni(&vorlink, u"Configuration/VigimelPiecesJointes", static_cast<int>(prefVigimel.etatPiecesJointes));
}

// The overloads this class declares under the same name would hide the base's version, so this
// forward keeps the base's kinds reachable through the class.
ReseauIni::eEtat ReseauIniQuorvel::DonnePreference(ReseauIni::eTypPreference type) const
{
    return ReseauIni::DonnePreference(type);
}

bool ReseauIniQuorvel::MetsPreference(ReseauIni::eTypPreference type, eEtat etat)
{
    return ReseauIni::MetsPreference(type, etat);
}

// Inside this class the unqualified eTypPreference is the product's enum, not the base's, and the
// argument's type picks the overload.
ReseauIni::eEtat ReseauIniQuorvel::DonnePreference(eTypPreference type) const
{
    riq::ClePreference const cle = riq::DonneClePreference(type);
    if (!cle.cle)
        return eEtatAucuneDirective;
    // For kind 15, a missing "CDP" gives 1, a stored 2 gives state 2 and a stored 5 gives -1.
    return riq::EtatIni(DonnePrefs(), cle.cle, cle.defaut);
}

bool ReseauIniQuorvel::MetsPreference(eTypPreference type, eEtat etat)
{
    riq::ClePreference const cle = riq::DonneClePreference(type);
    PrefsGeneralesQt *prefs = DonnePrefs();
    if (!cle.cle || !prefs || !riq::EtatEcrivable(etat))
        return false;
    // No directive is expressed by the key's absence, so -1 is not written. The next read then
    // gives the table's default, which for kinds 15 and 16 is 1 and not -1.
    if (etat == eEtatAucuneDirective)
        return prefs->Detruit(UniChaine(cle.cle));
    return prefs->Mets(UniChaine(cle.cle), QVariant(DonneEtatEntier(etat)));
}

int ReseauIniQuorvel::DonnePreference(eTypPreferenceLocuteur type) const
{
    riq::ClePreference const cle = riq::DonneClePreferenceLocuteur(type);
    if (!cle.cle)
        return -1;
    riq::LectureEntier const lu = riq::LisEntierIni(DonnePrefs(), cle.cle);
    // A number beyond 32 bits counts as absent here, whereas a state would give -1: a language
    // stored as "3000000000" reads as 0. Any other integer is returned without a range check.
    if (!lu.present || lu.horsLimites)
        return cle.defaut;
    return lu.valeur;
}

bool ReseauIniQuorvel::MetsPreference(eTypPreferenceLocuteur type, int valeur)
{
    riq::ClePreference const cle = riq::DonneClePreferenceLocuteur(type);
    PrefsGeneralesQt *prefs = DonnePrefs();
    if (!cle.cle || !prefs)
        return false;
    // Removing the key brings back the default, so a language set to -1 reads as 0 afterwards.
    if (valeur == -1)
        return prefs->Detruit(UniChaine(cle.cle));
    return prefs->Mets(UniChaine(cle.cle), QVariant(valeur));
}

UniChemin ReseauIniQuorvel::DonneDossierDefautDicoPerso() const
{
    return UniChemin(riq::TexteIni(DonnePrefs(), riq::kCleDossierDicoPerso));
}

bool ReseauIniQuorvel::MetsDossierDefautDicoPerso(UniChemin const &dossier)
{
    PrefsGeneralesQt *prefs = DonnePrefs();
    // An empty folder is written as an empty value; the key is not removed, unlike the proxy
    // address below.
    return prefs && prefs->Mets(UniChaine(riq::kCleDossierDicoPerso), QVariant(static_cast<QString>(dossier)));
}

UniChemin ReseauIniQuorvel::DonneEmplacementFichiersPersonnels() const
{
    return UniChemin(riq::TexteIni(DonnePrefs(), riq::kCleFichiersPersonnels));
}

UniChaine ReseauIniQuorvel::DonneMoteurRechercheExterne(bool &present) const
{
    PrefsGeneralesQt *prefs = DonnePrefs();
    // present is set on every path, even without a preference object. It separates a key with an
    // empty value from a missing key, which the returned text alone cannot do.
    present = prefs && prefs->Existe(UniChaine(riq::kCleMoteurRecherche));
    return present ? riq::TexteIni(prefs, riq::kCleMoteurRecherche) : UniChaine();
}

bool ReseauIniQuorvel::MetsMoteurRechercheExterne(UniChaine const &moteur)
{
    PrefsGeneralesQt *prefs = DonnePrefs();
    return prefs && prefs->Mets(UniChaine(riq::kCleMoteurRecherche), QVariant(static_cast<QString>(moteur)));
}

bool ReseauIniQuorvel::DonnePreferenceProxy(eTypeDetectionProxy &type, UniChaine &adresse, int &port) const
{
    PrefsGeneralesQt *prefs = DonnePrefs();
    if (!prefs)
        return false;
    // One key is enough to count as a setting: with only "PortProxy" stored, the type falls back
    // to eDetectionProxyAucun and the address is empty.
    if (!prefs->Existe(UniChaine(riq::kCleTypeProxy)) && !prefs->Existe(UniChaine(riq::kCleAdresseProxy)) &&
        !prefs->Existe(UniChaine(riq::kClePortProxy)))
        return false;
    bool resultat = true;
    riq::LectureEntier const lu = riq::LisEntierIni(prefs, riq::kCleTypeProxy);
    int const valeurType = lu.present ? lu.valeur : static_cast<int>(eDetectionProxyAucun);
    // A stored type that is no kind (a text, a number out of range) is not
    // taken as "automatic detection".
    if ((!lu.present || lu.nombre) && EstTypeDetectionProxyValide(valeurType))
        type = static_cast<eTypeDetectionProxy>(valeurType);
    else
        resultat = false;
    // The address and port are filled in even when the type was refused, so a false answer does
    // not mean that they are unchanged.
    adresse = riq::TexteIni(prefs, riq::kCleAdresseProxy);
    riq::LectureEntier const luPort = riq::LisEntierIni(prefs, riq::kClePortProxy);
    // "8080" gives 8080, while "http" or "3000000000" gives -1, the same value as for a missing
    // port.
    port = luPort.nombre ? luPort.valeur : -1;
    return resultat;
}

bool ReseauIniQuorvel::MetsPreferenceProxy(eTypeDetectionProxy type, UniChaine const &adresse, int const &port)
{
    PrefsGeneralesQt *prefs = DonnePrefs();
    if (!prefs)
        return false;
    // Each result is stored before the three are combined, so a failed write does not keep the
    // next ones from being tried. A false answer can therefore follow a partial change.
    bool const ecritType = prefs->Mets(UniChaine(riq::kCleTypeProxy), QVariant(static_cast<int>(type)));
    bool const ecritAdresse = adresse.EstVide()
                                  ? prefs->Detruit(UniChaine(riq::kCleAdresseProxy))
                                  : prefs->Mets(UniChaine(riq::kCleAdresseProxy), QVariant(static_cast<QString>(adresse)));
    bool const ecritPort =
        port == -1 ? prefs->Detruit(UniChaine(riq::kClePortProxy)) : prefs->Mets(UniChaine(riq::kClePortProxy), QVariant(port));
    return ecritType && ecritAdresse && ecritPort;
}

std::list<InfoDicoReseau> ReseauIniQuorvel::LisInfosDicos(char16_t const *groupe, int32_t type) const
{
    std::list<InfoDicoReseau> infos;
    QString const fichier = DonneCheminFichierPreferencesChargay();
    // A path that is empty, missing or a folder gives an empty list before any QSettings is made.
    if (fichier.isEmpty() || !QFileInfo(fichier).isFile())
        return infos;
    QSettings lecture(fichier, QSettings::IniFormat);
    lecture.setFallbacksEnabled(false);
    lecture.beginGroup(QString::fromUtf16(groupe));
    // Keys are only handles here: their names are not kept, and the order is the reader's, so "10"
    // may come before "2".
    for (QString const &cle : lecture.childKeys()) {
        InfoDicoReseau info;
        info.type = type;
        // TexteDe matters for these entries: a serialised text with commas, stored unquoted, is
        // read as a list and would otherwise give an empty string.
        info.DeSerialise(UniChaine(riq::TexteDe(lecture.value(cle))));
        infos.push_back(std::move(info));
    }
    return infos;
}

std::list<InfoDicoReseau> ReseauIniQuorvel::LisInfosDicosPersoReseau() const
{
    // The group and the kind must go together, since the kind passed here is what marks the
    // entries as personal dictionaries.
    return LisInfosDicos(riq::kGroupeDicosPerso, kTypeDicoPerso);
}

std::list<InfoDicoReseau> ReseauIniQuorvel::LisInfosDicosAlerteReseau() const
{
    return LisInfosDicos(riq::kGroupeDicosAlerte, kTypeDicoAlerte);
}

bool ReseauIniQuorvel::EcrisInfosDicoPersoReseau(QList<InfoDicoReseau> infos)
{
    // A read-only instance writes nothing, as every other writer here.
    QString const fichier = DonneCheminFichierPreferencesChargay();
    // The writes below use their own QSettings and not Mets, so the instance's writing flag has to
    // be tested explicitly.
    if (!EstEcrivable() || !DonnePrefs() || fichier.isEmpty())
        return false;
    QSettings ecriture(fichier, QSettings::IniFormat);
    ecriture.setFallbacksEnabled(false);
    // Tested before the group is emptied, so that a file that cannot be written keeps its old
    // entries.
    if (!ecriture.isWritable())
        return false;
    // The group must be open before the removal: an empty key removes everything in the current
    // group, and with no group open that would be the whole file.
    ecriture.beginGroup(QString::fromUtf16(riq::kGroupeDicosPerso));
    // The whole group is replaced: a key beyond the new list would bring back
    // a dictionary the administrator removed.
    ecriture.remove(QString());
    // Numbering starts again from 0, so two entries give the keys "0" and "1". An empty list
    // leaves the group without keys.
    for (qsizetype i = 0; i < infos.size(); ++i)
        ecriture.setValue(QString::number(i), static_cast<QString>(infos[i].Serialise()));
    ecriture.endGroup();
    // setValue reports nothing, and QSettings may delay the writing. sync forces it now, so that
    // status tells whether it succeeded.
    ecriture.sync();
    return ecriture.status() == QSettings::NoError;
}
