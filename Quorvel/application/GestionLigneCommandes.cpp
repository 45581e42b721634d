/*
 * Turns the program's arguments into a ParametresLigneCommande and reports the lines it refuses.
 * The reading takes two passes: PreExamineArguments picks out the words that matter before
 * start-up and removes some of them from the list, then AnalyseLigneCommande fills the parameters
 * and stops at the first error. Both recognise options through the same function, so they agree on
 * what a word means. Messages go through MontreAlerte, which logs refusals and shows the alert at
 * once or from the event loop. The path test and the display are process-wide functions that can
 * be replaced.
 */
#include "Quorvel/application/GestionLigneCommandes.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include <QCoreApplication>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTimer>

#include "libcorekit/settings/DAlerteInfo.h"
#include "libguikit/composites/DAlerte.h"

Q_LOGGING_CATEGORY(lcLigneCommandes, "quorvel.lignecommande")

namespace {

// An argument quoted in a message: long ones are cut, so that an alert never
// holds a whole 64 KiB argument.
constexpr qsizetype kLongueurCitationLigneCommandes = 200;

QString CiteArgumentLigneCommandes(QString const &argument)
{
    if (argument.size() <= kLongueurCitationLigneCommandes)
        return argument;
    // left() counts UTF-16 units, not characters.
    QString court = argument.left(kLongueurCitationLigneCommandes);
    // If unit 200 is the first half of a surrogate pair, it is dropped too: 199 units and the
    // ellipsis remain, not half a character.
    if (court.back().isHighSurrogate())
        court.chop(1);
    return court + QChar(0x2026);
}

// ---- Seams ----

GestionLigneCommandes::TesteurChemin &TesteurCheminLigneCommandes()
{
    // A static inside the function exists from its first use, whatever the initialisation order of
    // other files. While it is empty, DonneNatureChemin looks at the real file system.
    static GestionLigneCommandes::TesteurChemin testeur;
    return testeur;
}

GestionLigneCommandes::Afficheur &AfficheurLigneCommandes()
{
    // While this one is empty, the alerts go to stderr and to the dialogue box.
    static GestionLigneCommandes::Afficheur afficheur;
    return afficheur;
}

// ---- The option words ----

enum class eOptionLigneCommandes {
    // Covers both an argument without a prefix and a prefixed word that is not known;
    // AnalyseLigneCommande then tries the argument as a path.
    Aucune,
    Aide,
    Version,
    PasVerificationCopie,
    Desinstallation,
    ActiveX,
    Embedding,
    Chaine,
    Fichier,
    Dossier,
    Outil,
    Dictionnaires,
    Guides,
    PressePapier,
    Quitter,
    Silence,
    Langue,
    ListeDeSauts,
    APropos,
    TestDePerformance,
    FichierSortie,
    SansVerificationTexteurs,
    PourOuvrirCorrecteur,
    LancementVigimel,
    OptionsVorlink,
    ProduitInstalle,
};

struct MotOptionLigneCommandes {
    char16_t const *mot;
    eOptionLigneCommandes option;
};

// Several spellings lead to one option, and the comparison is exact: "-outil" is known, "-Outil"
// is not. Note that "s" is a short form of "string" and has nothing to do with "silence", which
// has no short form.
constexpr std::array kMotsOptionsLigneCommandes{
    MotOptionLigneCommandes{u"a", eOptionLigneCommandes::Aide},
    MotOptionLigneCommandes{u"aide", eOptionLigneCommandes::Aide},
    MotOptionLigneCommandes{u"h", eOptionLigneCommandes::Aide},
    MotOptionLigneCommandes{u"?", eOptionLigneCommandes::Aide},
    MotOptionLigneCommandes{u"help", eOptionLigneCommandes::Aide},
    MotOptionLigneCommandes{u"v", eOptionLigneCommandes::Version},
    MotOptionLigneCommandes{u"version", eOptionLigneCommandes::Version},
    MotOptionLigneCommandes{u"PasVerificationInstallationCopie", eOptionLigneCommandes::PasVerificationCopie},
    MotOptionLigneCommandes{u"Desinstallation", eOptionLigneCommandes::Desinstallation},
    MotOptionLigneCommandes{u"c", eOptionLigneCommandes::Chaine},
    MotOptionLigneCommandes{u"chaine", eOptionLigneCommandes::Chaine},
    MotOptionLigneCommandes{u"p_chaine", eOptionLigneCommandes::Chaine},
    MotOptionLigneCommandes{u"s", eOptionLigneCommandes::Chaine},
    MotOptionLigneCommandes{u"string", eOptionLigneCommandes::Chaine},
    MotOptionLigneCommandes{u"f", eOptionLigneCommandes::Fichier},
    MotOptionLigneCommandes{u"fichier", eOptionLigneCommandes::Fichier},
    MotOptionLigneCommandes{u"file", eOptionLigneCommandes::Fichier},
    MotOptionLigneCommandes{u"dir", eOptionLigneCommandes::Dossier},
    MotOptionLigneCommandes{u"dossier", eOptionLigneCommandes::Dossier},
    MotOptionLigneCommandes{u"directory", eOptionLigneCommandes::Dossier},
    MotOptionLigneCommandes{u"o", eOptionLigneCommandes::Outil},
    MotOptionLigneCommandes{u"outil", eOptionLigneCommandes::Outil},
    MotOptionLigneCommandes{u"p_outil", eOptionLigneCommandes::Outil},
    MotOptionLigneCommandes{u"tool", eOptionLigneCommandes::Outil},
    MotOptionLigneCommandes{u"d", eOptionLigneCommandes::Dictionnaires},
    MotOptionLigneCommandes{u"g", eOptionLigneCommandes::Guides},
    MotOptionLigneCommandes{u"p", eOptionLigneCommandes::PressePapier},
    MotOptionLigneCommandes{u"clipboard", eOptionLigneCommandes::PressePapier},
    MotOptionLigneCommandes{u"q", eOptionLigneCommandes::Quitter},
    MotOptionLigneCommandes{u"quitter", eOptionLigneCommandes::Quitter},
    MotOptionLigneCommandes{u"quit", eOptionLigneCommandes::Quitter},
    MotOptionLigneCommandes{u"silence", eOptionLigneCommandes::Silence},
    MotOptionLigneCommandes{u"l", eOptionLigneCommandes::Langue},
    MotOptionLigneCommandes{u"langue", eOptionLigneCommandes::Langue},
    MotOptionLigneCommandes{u"j", eOptionLigneCommandes::ListeDeSauts},
    MotOptionLigneCommandes{u"apropos", eOptionLigneCommandes::APropos},
    MotOptionLigneCommandes{u"TestDePerformance", eOptionLigneCommandes::TestDePerformance},
    MotOptionLigneCommandes{u"FichierSortie", eOptionLigneCommandes::FichierSortie},
    MotOptionLigneCommandes{u"PasVerificationInstallationTexteurs", eOptionLigneCommandes::SansVerificationTexteurs},
    MotOptionLigneCommandes{u"pourOuvrirCorrecteur", eOptionLigneCommandes::PourOuvrirCorrecteur},
    MotOptionLigneCommandes{u"lancementVigimel", eOptionLigneCommandes::LancementVigimel},
    MotOptionLigneCommandes{u"oc", eOptionLigneCommandes::OptionsVorlink},
    MotOptionLigneCommandes{u"optionsvorlink", eOptionLigneCommandes::OptionsVorlink},
    MotOptionLigneCommandes{u"ai", eOptionLigneCommandes::ProduitInstalle},
    MotOptionLigneCommandes{u"quorvelinstalle", eOptionLigneCommandes::ProduitInstalle},
};

// The option an argument writes, or Aucune: "--" is tried before "-", so that
// "--outil" is the word "outil".
eOptionLigneCommandes OptionDeArgumentLigneCommandes(QString const &argument)
{
    // The longer prefix must come first: with "-" tried before it, "--outil" would leave the word
    // "-outil", which is not in the table.
    static constexpr std::array<char16_t const *, 3> kPrefixes{u"--", u"-", u"/"};
    for (char16_t const *prefixe : kPrefixes) {
        QString const p = QString::fromUtf16(prefixe);
        if (!argument.startsWith(p))
            continue;
        QStringView const mot = QStringView(argument).mid(p.size());
        // A bare "-", "--" or "/" is no option. This lets "/" go on to the path test, where it can
        // name the root folder.
        if (mot.isEmpty())
            return eOptionLigneCommandes::Aucune;
        for (MotOptionLigneCommandes const &m : kMotsOptionsLigneCommandes)
            if (mot == QStringView(m.mot))
                return m.option;
        // This word and the next are accepted in any case, unlike those of the table, so
        // "-Embedding", as COM writes it when it starts a server, is recognised.
        if (mot.compare(u"activex", Qt::CaseInsensitive) == 0)
            return eOptionLigneCommandes::ActiveX;
        if (mot.compare(u"embedding", Qt::CaseInsensitive) == 0)
            return eOptionLigneCommandes::Embedding;
        // "-x" and "--x" name no other word; "/x" may still be a path.
        return eOptionLigneCommandes::Aucune;
    }
    return eOptionLigneCommandes::Aucune;
}

// Whether an argument stands where an option's argument was expected but reads
// as an option: "-…", "--…", or "/" followed by an option word. Any other "/…"
// is a path and a fine argument.
bool RessembleAOptionLigneCommandes(QString const &argument)
{
    // Any leading dash counts, known word or not, so a text that begins with a dash cannot be an
    // option's argument: "-c -bonjour" is reported as a missing argument.
    if (argument.startsWith(u'-'))
        return true;
    // "/q" reads as an option because "q" is in the table, while "/home/texte.txt" gives the word
    // "home/texte.txt", which is not, and stays a path.
    return argument.startsWith(u'/') && OptionDeArgumentLigneCommandes(argument) != eOptionLigneCommandes::Aucune;
}

// Lower case without accents, for the plain tool words.
QString SansAccentsMinusculesLigneCommandes(QString const &mot)
{
    // Form D splits an accented letter into its base and a combining mark, and the loop drops the
    // marks: "Éditeur" becomes "E", an acute accent and "diteur", then "Editeur", and finally
    // "editeur".
    QString const decompose = mot.normalized(QString::NormalizationForm_D);
    QString resultat;
    resultat.reserve(decompose.size());
    for (QChar const c : decompose)
        if (c.category() != QChar::Mark_NonSpacing)
            resultat += c;
    return resultat.toLower();
}

// One row supplies all four values at once. In the table below, ouvrage is non-zero only for
// dictionaries and guide only for guides.
struct MotOutilLigneCommandes {
    char16_t const *mot;
    QorvDefs::eTypeModule outil;
    int courriel;
    int ouvrage;
    int guide;
};

// These words are matched exactly, case included: "D_Synonymes" gives the dictionaries with
// ouvrage 2, while "d_synonymes" is found neither here nor among the plain words.
constexpr std::array kMotsOutilsLigneCommandes{
    MotOutilLigneCommandes{u"Correcteur", QorvDefs::kModuleCorrecteur, 0, 0, 0},
    MotOutilLigneCommandes{u"CorrecteurAutomatiqueCourriel", QorvDefs::kModuleCorrecteur, 1, 0, 0},
    MotOutilLigneCommandes{u"D_Definitions", QorvDefs::kModuleDictionnaires, 0, 17, 0},
    MotOutilLigneCommandes{u"D_Synonymes", QorvDefs::kModuleDictionnaires, 0, 2, 0},
    MotOutilLigneCommandes{u"D_Antonymes", QorvDefs::kModuleDictionnaires, 0, 3, 0},
    MotOutilLigneCommandes{u"D_Cooccurrences", QorvDefs::kModuleDictionnaires, 0, 5, 0},
    MotOutilLigneCommandes{u"D_Famille", QorvDefs::kModuleDictionnaires, 0, 6, 0},
    MotOutilLigneCommandes{u"D_Citations", QorvDefs::kModuleDictionnaires, 0, 8, 0},
    MotOutilLigneCommandes{u"D_Historique", QorvDefs::kModuleDictionnaires, 0, 9, 0},
    MotOutilLigneCommandes{u"D_Wikipedia", QorvDefs::kModuleDictionnaires, 0, 10, 0},
    MotOutilLigneCommandes{u"D_Conjugaison", QorvDefs::kModuleDictionnaires, 0, 13, 0},
    MotOutilLigneCommandes{u"D_ChampLexical", QorvDefs::kModuleDictionnaires, 0, 14, 0},
    MotOutilLigneCommandes{u"D_Rimes", QorvDefs::kModuleDictionnaires, 0, 20, 0},
    MotOutilLigneCommandes{u"G_Orthographe", QorvDefs::kModuleGuides, 0, 0, 1},
    MotOutilLigneCommandes{u"G_Lexique", QorvDefs::kModuleGuides, 0, 0, 2},
    MotOutilLigneCommandes{u"G_Grammaire", QorvDefs::kModuleGuides, 0, 0, 3},
    MotOutilLigneCommandes{u"G_Syntaxe", QorvDefs::kModuleGuides, 0, 0, 4},
    MotOutilLigneCommandes{u"G_Style", QorvDefs::kModuleGuides, 0, 0, 5},
    MotOutilLigneCommandes{u"G_Ponctuation", QorvDefs::kModuleGuides, 0, 0, 6},
    MotOutilLigneCommandes{u"G_Typographie", QorvDefs::kModuleGuides, 0, 0, 7},
    MotOutilLigneCommandes{u"G_Redaction", QorvDefs::kModuleGuides, 0, 0, 8},
    MotOutilLigneCommandes{u"G_PointsDeLangue", QorvDefs::kModuleGuides, 0, 0, 9},
    MotOutilLigneCommandes{u"G_Historique", QorvDefs::kModuleGuides, 0, 0, 11},
    MotOutilLigneCommandes{u"G_Phonetique", QorvDefs::kModuleGuides, 0, 0, 12},
};

struct MotOutilSimpleLigneCommandes {
    char16_t const *mot; // lower case, without accents
    QorvDefs::eTypeModule outil;
};

// A row must already be in lower case and without accents, because only the user's word is folded
// before the comparison; a row written "Éditeur" would never match.
constexpr std::array kMotsOutilsSimplesLigneCommandes{
    MotOutilSimpleLigneCommandes{u"dictionnaires", QorvDefs::kModuleDictionnaires},
    MotOutilSimpleLigneCommandes{u"guides", QorvDefs::kModuleGuides},
    MotOutilSimpleLigneCommandes{u"editeur", QorvDefs::kModuleEditeurInterne},
    MotOutilSimpleLigneCommandes{u"correcteur", QorvDefs::kModuleCorrecteur},
    MotOutilSimpleLigneCommandes{u"dicoperso", QorvDefs::kModuleDicoPerso},
    MotOutilSimpleLigneCommandes{u"options", QorvDefs::kModulePreferences},
    MotOutilSimpleLigneCommandes{u"favoris", QorvDefs::kModuleFavoris},
};

// The tool word after the tool option: the usage text's words first, then the
// plain words lower-cased and without accents. False for any other word.
bool LisMotOutilLigneCommandes(QString const &mot, GestionLigneCommandes::ParametresLigneCommande &parametres)
{
    GestionLigneCommandes::OutilDecoday const decoday = GestionLigneCommandes::DecodeMotOutil(mot);
    // An outil of 0 means that the word was not found, so a module whose value is 0 could not be
    // listed in the first table.
    if (decoday.outil != 0) {
        // The four fields are replaced together, so the last such word wins: "-o D_Rimes -o
        // G_Style" ends with the guides, ouvrage 0 and guide 5.
        parametres.outil = decoday.outil;
        parametres.courriel = decoday.courriel;
        parametres.ouvrage = decoday.ouvrage;
        parametres.guide = decoday.guide;
        return true;
    }
    // Reached by "CORRECTEUR" or "Éditeur", for instance; "Correcteur" has already matched above.
    QString const simple = SansAccentsMinusculesLigneCommandes(mot);
    for (MotOutilSimpleLigneCommandes const &m : kMotsOutilsSimplesLigneCommandes) {
        if (simple == QStringView(m.mot)) {
            parametres.outil = m.outil;
            // The plain word opens the module without a particular work, so a number left by an
            // earlier word is cleared: after "-o D_Synonymes -d", ouvrage goes from 2 back to 0.
            if (m.outil == QorvDefs::kModuleDictionnaires)
                parametres.ouvrage = 0;
            if (m.outil == QorvDefs::kModuleGuides)
                parametres.guide = 0;
            return true;
        }
    }
    return false;
}

} // namespace

// ---- Seams ----

void GestionLigneCommandes::MetsTesteurChemin(TesteurChemin testeur)
{
    // Replaces the test for the whole process; passing an empty function brings the file-system
    // test back.
    TesteurCheminLigneCommandes() = std::move(testeur);
}

GestionLigneCommandes::eNatureChemin GestionLigneCommandes::DonneNatureChemin(QString const &chemin)
{
    // The replacement comes before the checks below, so it also receives empty texts and must
    // answer for them.
    if (TesteurCheminLigneCommandes())
        return TesteurCheminLigneCommandes()(chemin);
    // Neither an empty text nor one with a null character can name a file, so the file system is
    // not asked.
    if (chemin.isEmpty() || chemin.contains(QChar(0)))
        return eNatureChemin::Absent;
    QFileInfo const info(chemin);
    // Folders are tested first because exists() is true for them too; in the other order a folder
    // would be taken for a file.
    if (info.isDir())
        return eNatureChemin::Dossier;
    if (info.exists())
        return eNatureChemin::Fichier;
    return eNatureChemin::Absent;
}

void GestionLigneCommandes::MetsAfficheur(Afficheur afficheur)
{
    AfficheurLigneCommandes() = std::move(afficheur);
}

namespace {

// A count and not a flag, so that guards can be nested: with two of them alive it is 2, the inner
// one leaving brings it to 1, and alerts stay deferred until the outer one goes.
int gProfondeurAlertesDifferees = 0;

} // namespace

GestionLigneCommandes::AlertesDifferees::AlertesDifferees() { ++gProfondeurAlertesDifferees; }

GestionLigneCommandes::AlertesDifferees::~AlertesDifferees() { --gProfondeurAlertesDifferees; }

void GestionLigneCommandes::MontreAlerte(int typeDialogue, UniChaine const &message, UniChaine const &explication)
{
    // A refused command line also goes to the journal: a box answered long
    // ago, or none in silent mode, leaves support nothing else to read.
    if (typeDialogue == DAlerteInfo::kAvertissement || typeDialogue == DAlerteInfo::kErreur)
        qCWarning(lcLigneCommandes).noquote() << "command line refused:" << QString(message).trimmed();
    // Without an application object there is no event loop to wait for, so the alert is shown at
    // once even under a guard.
    if (gProfondeurAlertesDifferees > 0 && QCoreApplication::instance() != nullptr) {
        // The alert runs when control is back in the event loop. The texts are captured by copy
        // because the caller's own may be gone by then. The application is the timer's context
        // object, so the alert is dropped if the application is destroyed first.
        QTimer::singleShot(0, QCoreApplication::instance(), [typeDialogue, message, explication] {
            MontreAlerteMaintenant(typeDialogue, message, explication);
        });
        return;
    }
    MontreAlerteMaintenant(typeDialogue, message, explication);
}

void GestionLigneCommandes::MontreAlerteMaintenant(int typeDialogue, UniChaine const &message,
                                                   UniChaine const &explication)
{
    // An installed display receives the three values as they are and replaces both stderr and the
    // box. The journal line has already been written by MontreAlerte.
    if (AfficheurLigneCommandes()) {
        AfficheurLigneCommandes()(typeDialogue, message, explication);
        return;
    }
    DAlerteInfo const alerte(static_cast<DAlerteInfo::eTypeDialogue>(typeDialogue), message, explication,
                             UniChaine());
    // A terminal user sees the command line's errors too.
    if (typeDialogue == DAlerteInfo::kAvertissement) {
        QByteArray const texte = QString(alerte.DonneMessage()).toUtf8();
        std::fwrite(texte.constData(), 1, static_cast<std::size_t>(texte.size()), stderr);
        // Some messages end with a line break, such as the one for an invalid command, and others
        // do not; one is added where needed so that the terminal's next line starts clean.
        if (!texte.endsWith('\n'))
            std::fputc('\n', stderr);
        std::fflush(stderr);
    }
    DAlerteCentrageNatif(alerte);
}

// ---- The object ----

GestionLigneCommandes::GestionLigneCommandes() = default;

GestionLigneCommandes::~GestionLigneCommandes()
{
    // Destroying an object that is not the registered one leaves the registration alone.
    if (Singleton() == this)
        Singleton() = nullptr;
}

// Returns the pointer itself by reference, so that the callers can set or clear it as well as read
// it.
GestionLigneCommandes *&GestionLigneCommandes::Singleton()
{
    static GestionLigneCommandes *instance = nullptr;
    return instance;
}

void GestionLigneCommandes::LibereInstance()
{
    GestionLigneCommandes *const instance = Singleton();
    // Cleared before the deletion, so that nothing running during the destruction can reach a
    // half-destroyed object through Singleton(). A second call finds null, and deleting null does
    // nothing.
    Singleton() = nullptr;
    delete instance;
}

// Any Unicode space counts, tabs and line breaks included. "chat noir" gives true, "chat" and the
// empty text give false; AnalyseLigneCommande uses this to tell a phrase from a single word.
bool GestionLigneCommandes::ContientSeparateurMots(QString const &texte)
{
    for (QChar const c : texte)
        if (c.isSpace())
            return true;
    return false;
}

// Looks only at the first tool table; the plain words are left to LisMotOutilLigneCommandes, which
// calls this first and reads an outil of 0 as a failure.
GestionLigneCommandes::OutilDecoday GestionLigneCommandes::DecodeMotOutil(QString const &mot)
{
    for (MotOutilLigneCommandes const &m : kMotsOutilsLigneCommandes)
        if (mot == QStringView(m.mot))
            return OutilDecoday{m.outil, m.courriel, m.ouvrage, m.guide};
    return OutilDecoday{};
}

void GestionLigneCommandes::AfficheMessage(UniChaine const &texte)
{
    MontreAlerte(DAlerteInfo::kInformation, texte, UniChaine());
}

// Sent as a warning and not as information, which is what makes MontreAlerte write it to the
// journal and the default display repeat it on stderr. The usage text goes along as the
// explanation.
void GestionLigneCommandes::AfficheErreur(UniChaine const &erreur)
{
    MontreAlerte(DAlerteInfo::kAvertissement, erreur, DonneTexteUtilisation());
}

// Changes the caller's list: the copy-check and uninstall words are taken out, so the later
// analysis does not meet them. Words are judged wherever they stand, even after an option that
// expects an argument: "-c -v" asks for the version. This agrees with the analysis, which would
// not accept "-v" as a text either.
GestionLigneCommandes::ResultatPreExamen GestionLigneCommandes::PreExamineArguments(QStringList &arguments,
                                                                                    bool demarrageTermine)
{
    ResultatPreExamen resultat;
    // The first entry is the program's own name.
    qsizetype i = 1;
    while (i < arguments.size()) {
        switch (OptionDeArgumentLigneCommandes(arguments[i])) {
        case eOptionLigneCommandes::Aide:
            // The search stops here, so the words that follow are neither examined nor removed: in
            // "-aide -Desinstallation" the uninstall flag stays false.
            resultat.arret = eMotAvantDemarrage::Aide;
            return resultat;
        case eOptionLigneCommandes::Version:
            resultat.arret = eMotAvantDemarrage::Version;
            return resultat;
        case eOptionLigneCommandes::PasVerificationCopie:
            resultat.sansVerificationCopie = true;
            arguments.removeAt(i);
            continue; // the next argument has moved into this place
        case eOptionLigneCommandes::Desinstallation:
            resultat.desinstallation = true;
            // Uninstalling implies skipping the copy check, without the user having to give both
            // words.
            resultat.sansVerificationCopie = true;
            arguments.removeAt(i);
            continue;
        case eOptionLigneCommandes::ActiveX:
            // At process start the word belongs to the automation layer.
            if (demarrageTermine) {
                resultat.arret = eMotAvantDemarrage::ActiveX;
                return resultat;
            }
            // Left in the list; AnalyseLigneCommande passes over it without an error.
            break;
        default:
            break;
        }
        // Reached only when nothing was removed. Advancing after a removal would skip the argument
        // that has just moved into this place.
        ++i;
    }
    return resultat;
}

// Returns false at the first error, after showing it, and parametres may then be partly filled.
// Fields are set or appended to but not reset first, so an object already used for another line
// would mix the two.
bool GestionLigneCommandes::AnalyseLigneCommande(QStringList const &arguments, ParametresLigneCommande &parametres)
{
    // A count and not a flag, so that a second string is seen as a conflict and does not silently
    // replace the first.
    int sourcesChaine = 0;
    bool outilNomme = false;
    bool dossierDemande = false;
    bool fichiersParOption = false;

    // This helper and the next return false after showing the message, so that a case can report
    // and leave in one statement.
    auto argumentAttendu = [this](QString const &option) {
        AfficheErreur(TraduisTexteLigneCommandes("Erreur: un argument est attendu ({1})",
                                                 CiteArgumentLigneCommandes(option)));
        return false;
    };
    auto commandeInvalide = [this](QString const &argument) {
        AfficheErreur(TraduisTexteLigneCommandes("Erreur: La commande {1} n’est pas une commande valide\n",
                                                 CiteArgumentLigneCommandes(argument)));
        return false;
    };
    // The option's argument: the next one, unless it is missing or reads as an option.
    auto argumentSuivant = [&arguments](qsizetype &i, QString &valeur) {
        // On refusal the index does not move, so an option's argument is consumed only when it is
        // really used.
        if (i + 1 >= arguments.size() || RessembleAOptionLigneCommandes(arguments[i + 1]))
            return false;
        valeur = arguments[++i];
        return true;
    };

    for (qsizetype i = 1; i < arguments.size(); ++i) {
        QString const &argument = arguments[i];
        QString valeur;
        switch (OptionDeArgumentLigneCommandes(argument)) {
        case eOptionLigneCommandes::Aucune:
            // Whatever is not an option must be an existing path. A mistyped option such as
            // "-outl" ends here too, and is reported as an invalid command unless a file has that
            // name.
            switch (DonneNatureChemin(argument)) {
            case eNatureChemin::Fichier:
                parametres.fichiersDonnes = true;
                parametres.fichiers.append(argument);
                break;
            case eNatureChemin::Dossier:
                parametres.dossierDonne = true;
                parametres.dossiers.append(argument);
                break;
            case eNatureChemin::Absent:
                return commandeInvalide(argument);
            }
            break;
        case eOptionLigneCommandes::Aide:
        case eOptionLigneCommandes::Version:
        case eOptionLigneCommandes::PasVerificationCopie:
        case eOptionLigneCommandes::Desinstallation:
        case eOptionLigneCommandes::ActiveX:
        case eOptionLigneCommandes::Embedding:
            // Handled before start-up, or by the automation layer.
            break;
        case eOptionLigneCommandes::Chaine:
            if (!argumentSuivant(i, valeur))
                return argumentAttendu(argument);
            // The last string overwrites the earlier ones, which does no harm since two strings
            // are refused after the loop.
            parametres.chaine = valeur;
            ++sourcesChaine;
            break;
        case eOptionLigneCommandes::Fichier: {
            qsizetype lus = 0;
            // Takes as many existing files as follow: "-f a.txt b.txt -q" reads two and stops at
            // "-q". The option test comes first, so a file whose name begins with a dash is not
            // taken.
            while (i + 1 < arguments.size() && !RessembleAOptionLigneCommandes(arguments[i + 1]) &&
                   DonneNatureChemin(arguments[i + 1]) == eNatureChemin::Fichier) {
                parametres.fichiers.append(arguments[++i]);
                ++lus;
            }
            // A following argument that is no existing file is left to the loop,
            // which reports it as no command.
            if (lus == 0 && (i + 1 >= arguments.size() || RessembleAOptionLigneCommandes(arguments[i + 1])))
                return argumentAttendu(argument);
            // With "-f" before a folder, lus is 0 and nothing is recorded here; the next turn of
            // the loop takes the folder as a path of its own.
            parametres.fichiersDonnes = parametres.fichiersDonnes || lus > 0;
            fichiersParOption = fichiersParOption || lus > 0;
            break;
        }
        case eOptionLigneCommandes::Dossier:
            // Consumes no argument: the folder that follows is picked up by the loop as a plain
            // path. The word alone influences the choice of the tool but does not count as a text
            // source.
            dossierDemande = true;
            break;
        case eOptionLigneCommandes::Outil:
            if (!argumentSuivant(i, valeur))
                return argumentAttendu(argument);
            // The message quotes the unknown tool word and not the option, which was itself
            // correct.
            if (!LisMotOutilLigneCommandes(valeur, parametres))
                return commandeInvalide(valeur);
            outilNomme = true;
            break;
        case eOptionLigneCommandes::Dictionnaires:
            // Same route as "-o dictionnaires", so the same field is reset. The result can be
            // ignored because the word is in the table of plain words.
            LisMotOutilLigneCommandes(QStringLiteral("dictionnaires"), parametres);
            outilNomme = true;
            break;
        case eOptionLigneCommandes::Guides:
            LisMotOutilLigneCommandes(QStringLiteral("guides"), parametres);
            outilNomme = true;
            break;
        case eOptionLigneCommandes::PressePapier:
            parametres.pressePapier = true;
            break;
        case eOptionLigneCommandes::Quitter:
            parametres.quitter = true;
            break;
        case eOptionLigneCommandes::Silence:
            parametres.silence = true;
            break;
        case eOptionLigneCommandes::Langue: {
            if (!argumentSuivant(i, valeur))
                return argumentAttendu(argument);
            // "FR" and "fr" are equal. Any other value, such as "de", gets the same message as a
            // missing argument, quoting the option.
            QString const langue = valeur.toLower();
            if (langue == u"fr")
                parametres.langue = eLangue::Francais;
            else if (langue == u"en")
                parametres.langue = eLangue::Anglais;
            else
                return argumentAttendu(argument);
            break;
        }
        case eOptionLigneCommandes::ListeDeSauts:
            parametres.listeDeSauts = true;
            break;
        case eOptionLigneCommandes::APropos:
            parametres.aPropos = true;
            break;
        case eOptionLigneCommandes::TestDePerformance:
            if (!argumentSuivant(i, valeur))
                return argumentAttendu(argument);
            // The path is taken without checking that it exists. fichiersDonnes is left alone, so
            // this file is not counted as a text source and does not by itself select the internal
            // editor.
            parametres.testPerformance = true;
            parametres.fichiers.append(valeur);
            break;
        case eOptionLigneCommandes::FichierSortie:
            if (!argumentSuivant(i, valeur))
                return argumentAttendu(argument);
            // Not tested either, since an output file need not exist yet.
            parametres.fichierSortie = valeur;
            break;
        case eOptionLigneCommandes::SansVerificationTexteurs:
            parametres.sansVerificationTexteurs = true;
            break;
        case eOptionLigneCommandes::PourOuvrirCorrecteur:
            parametres.pourOuvrirCorrecteur = true;
            break;
        case eOptionLigneCommandes::LancementVigimel:
            parametres.lancementVigimel = true;
            break;
        case eOptionLigneCommandes::OptionsVorlink:
            parametres.optionsVorlink = true;
            break;
        case eOptionLigneCommandes::ProduitInstalle:
            parametres.produitInstalle = true;
            break;
        }
    }

    // One text source at most: a string (each one given counts), files, a
    // folder, the clipboard.
    int const sources = sourcesChaine + (parametres.fichiersDonnes ? 1 : 0) + (parametres.dossierDonne ? 1 : 0) +
                        (parametres.pressePapier ? 1 : 0);
    // Several files count as one source, but each string counts: three files give 1 and pass, "-c
    // a -p" gives 2 and is refused, and so does "-c a -c b".
    if (sources > 1) {
        AfficheErreur(
            TraduisTexteLigneCommandes("Erreur: Vous devez choisir une seule source. (chaine, fichier ou presse-papier)"));
        return false;
    }

    // Favourites files named alone go to the favourites' import.
    bool const favorisSeuls =
        !parametres.fichiers.isEmpty() &&
        std::all_of(parametres.fichiers.begin(), parametres.fichiers.end(),
                    [](QString const &f) { return f.endsWith(QStringLiteral(".afav"), Qt::CaseInsensitive); });
    // A tool is deduced only when none was named, and the first match wins. "a.afav" alone goes to
    // the favourites, "a.afav b.txt" to the internal editor, a folder to the folder module, and
    // "chat noir" as a string to the corrector. A single word such as "chat" leaves outil at 0.
    // The list must be checked for emptiness above because all_of is true for an empty one.
    if (!outilNomme && parametres.outil == 0) {
        if (favorisSeuls)
            parametres.outil = QorvDefs::kModuleFavoris;
        else if (fichiersParOption || parametres.fichiersDonnes)
            parametres.outil = QorvDefs::kModuleEditeurInterne;
        else if (dossierDemande || parametres.dossierDonne)
            parametres.outil = QorvDefs::kModuleDossier;
        else if (ContientSeparateurMots(parametres.chaine))
            parametres.outil = QorvDefs::kModuleCorrecteur;
    }
    // A line with no argument at all also succeeds and leaves parametres as it was received.
    return true;
}
