// The dictionaries' HTML work view on the real web engine, in one test
// dictionaries window reused by every case: its layout and connections, a
// page cleaned and shown with the side pane, the links of both panes routed to
// the browser, the link routing or the view's own actions, double clicks and
// selections, the display options sent to both pages and kept in the
// preferences, a page opening with the saved options, the history states, the
// splitter and pane keys per work, the synonym walk with the arrow keys and
// the accessible names.
//
// The pages are those the engine writes on the staged modules (a French and
// an English word's definitions, synonyms and antonyms) through the staged
// sheets, style and scripts, whose display functions are wrapped to note each
// call. Two cases keep a page written here, shaped as the generated ones are
// where the view relies on it: the cleaning of a hostile "atome" block, and
// the history state, whose calls run as the page loads.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "Quorvel/dictionaries/CtrlBibliotheque.h"
#include "Quorvel/tests/soutien/OuvrageNeutre.h"
#include "Quorvel/tests/soutien/SourceEtatsEssai.h"
#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/dictionaries/CtrlDictionnaires.h"
#include "Quorvel/dictionaries/EtatAbstrait.h"
#include "Quorvel/library-window/FenDictionnaires.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "Quorvel/preferences/Prefs.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/works/DAfficheurDefsOuLocs.h"
#include "Quorvel/tests/works/EvaluationScript.h"
#include "Quorvel/tests/works/PagesReelles.h"
#include "Quorvel/works/AccessibiliteOuvrages.h"
#include "Quorvel/works/DAfficheurHtmlQWebKit.h"
#include "Quorvel/works/FenOuvrageHTML.h"
#include "Quorvel/works/ListeAfficheursHtml.h"
#include "libappcore/connector/RoutinesQuorvel.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/platform/Ouvreur.h"
#include "libcorekit/settings/PrefsGeneralesQt.h"
#include "libparlance/constants/ClesAffichageArticles.h"
#include "libguikit/composites/CrochetAlertes.h"
#include "libguikit/composites/StockageReponse.h"
#include "libguikit/core/DComboBox.h"
#include "libguikit/core/DMenuAction.h"
#include "libguikit/core/DMiniSplitter.h"
#include "libnetkit/viewer/DAfficheurHtmlQtAbs.h"
#include "libparlance/entry/Libparlance.h"
#include "libparlance/engine/LocaleLibparlance.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/ContextePersoImpl.h"

// Readable failures.
void PrintTo(QString const &texte, std::ostream *flux)
{
    *flux << '"' << texte.toStdString() << '"';
}
void PrintTo(QStringList const &liste, std::ostream *flux)
{
    *flux << '[' << liste.join(QLatin1Char('|')).toStdString() << ']';
}

namespace {

constexpr char kFeuille[] = "essai_vue_ouvrage.xsl";

// The page's functions note every call, so that a case reads back what the
// view ran in each viewer.
QString Page(QString const &corps)
{
    return QStringLiteral(
               "<?xml-stylesheet type=\"text/xsl\" href=\"%1\"?>"
               "<html xmlns=\"http://www.w3.org/1999/xhtml\"><head><script>"
               "window.appels = [];"
               "['masquerTraductions', 'bascule_loc_def', 'surlignePreposition', 'afficherExemplesSupplementaires',"
               " 'afficherDecoupageSyll', 'choisirAlphabetPhonetique', 'masquerTranscriptionsPhonetiques',"
               " 'metsAccentPrononciation', 'mets_positions_fleches', 'mets_positions_toutes_fleches',"
               " 'selectionne_id', 'centre_selection_verticalement'].forEach(function (n) {"
               "  window[n] = function () { window.appels.push(n + '(' + Array.prototype.join.call(arguments, ',') + ')'); };"
               "});"
               "window.donne_liste_syns_visibles = function () { return ['s1', 's2', 's3']; };"
               "</script></head><body>%2</body></html>")
        .arg(QLatin1String(kFeuille), corps);
}

// On a page the engine wrote, the page script's own functions are wrapped so
// that they note each call and then do their work; a page of this file
// already notes them.
QString const kEnregistreur = QStringLiteral(
    "(function () { if (window.appels) return 'deja'; window.appels = [];"
    " ['masquerTraductions', 'bascule_loc_def', 'surlignePreposition', 'afficherExemplesSupplementaires',"
    "  'afficherDecoupageSyll', 'choisirAlphabetPhonetique', 'masquerTranscriptionsPhonetiques',"
    "  'metsAccentPrononciation', 'mets_positions_fleches', 'mets_positions_toutes_fleches',"
    "  'selectionne_id', 'centre_selection_verticalement'].forEach(function (n) {"
    "  var f = window[n]; if (typeof f !== 'function') return;"
    "  window[n] = function () { window.appels.push(n + '(' + Array.prototype.join.call(arguments, ',') + ')');"
    "   return f.apply(this, arguments); };"
    " }); return 'ok'; })()");

QString const kCorpsSynonymes = QStringLiteral(
    "<atome><a href=\"qorvdico:?action=synonyme&amp;id=s1\" onclick=\"evil()\">piège</a></atome>"
    "<p class=\"syn\" id=\"s1\">maison</p><p class=\"syn\" id=\"s2\">demeure</p><p class=\"syn\" id=\"s3\">logis</p>"
    "<div style=\"height:3000px\">fin</div>");

// What the desktop would be handed to open.
class OuvreurEnregistreur : public Ouvreur {
public:
    explicit OuvreurEnregistreur(QStringList &journal) : journal(journal) {}
    bool Lance(QString const &, QStringList const &arguments) override
    {
        journal << arguments.join(QLatin1Char(' '));
        return true;
    }

private:
    QStringList &journal;
};

QString Ligne(int action, ParametresLien const &parametres)
{
    QStringList paires;
    for (auto const &[cle, valeur] : parametres)
        paires << QString::fromStdString(cle) + QLatin1Char('=') + QString::fromStdString(valeur);
    paires.sort();
    return QStringLiteral("%1 %2").arg(action).arg(paires.join(QLatin1Char('&')));
}

template <typename Base>
class CtrlEssai : public essais::OuvrageNeutre<Base> {
public:
    void ChercheVedette(UniChaine const &v, InterfaceRovavo_MotResultat const *, int) override { journal << QStringLiteral("ChercheVedette ") + QString(v); }
    void PrendsMot(InterfaceRovavo_MotResultat const *, UniChaine const &) override { journal << QStringLiteral("PrendsMot"); }
    bool RafraichisSiNecessaire() override
    {
        journal << QStringLiteral("Rafraichis");
        return true;
    }
    UniChaine DonneDonneesEtat() override { return UniChaine(page); }
    eLangue DonneLangue() const override { return langue; }
    QorvDefs::eTypeDictionnaire DonneTypeOuvrage() const override { return static_cast<QorvDefs::eTypeDictionnaire>(type); }
    UniChaine DonneTitrePage(UniChaine const &, bool) override { return UniChaine(QStringLiteral("Synonymes de maison")); }
    UniChaine DonneTexteMot() const override { return UniChaine(QStringLiteral("nom")); }
    CtrlDefinitionsLocutions *DonneCtrlDefinitions() const override { return definitions; }
    void MetsListeMots(InterfaceRovavo_MotResultat const *mot, UniChaine const &texte, UniChaine const &,
                       int) override
    {
        journal << QStringLiteral("MetsListeMots %1 [%2]").arg(mot ? QStringLiteral("mot") : QStringLiteral("-"),
                                                               QString(texte));
    }
    void MarqueARafraichir() override { journal << QStringLiteral("MarqueARafraichir"); }

    QStringList journal;
    QString page;
    int type = 2;
    eLangue langue = eLangue::Francais;
    CtrlDefinitionsLocutions *definitions = nullptr;
};

class CtrlSynonymesEssai : public CtrlEssai<CtrlSynonymesAntonymes> {
public:
    XMLGenerateurSynonymes *CreeGenerateur(PreferencesOuvrage const &, OptionsAffichageSynonymes const &) override
    {
        return nullptr;
    }
    void MetsOptionsAffichageSynonymes(OptionsAffichageSynonymes const &options, bool) override
    {
        journal << QStringLiteral("Options %1/%2/%3")
                       .arg(QString(options.ValeurPour(kOptionAffichageSynsTri)),
                            QString(options.ValeurPour(kOptionAffichageSynsIntensite)),
                            QString(options.ValeurPour(kOptionAffichageSynsMarque)));
    }
};

class CtrlDefinitionsEssai : public CtrlEssai<CtrlDefinitionsLocutions> {
public:
    UniChaine DonneHTMLPrecisions() override { return UniChaine(secondaire); }
    QString secondaire;
};

// The dictionaries window, without work views of its own (the view under
// test lies over its contents): it records what reaches it and hands the
// internal links to the view first, as the real window does for its current
// work.
// With a works set attached, it also passes the works' calls on to the view
// and follows a link to an entry by making that word current, as the library
// controller will.
class FenetreEssai : public FenDictionnaires {
public:
    using FenDictionnaires::FenDictionnaires;
    bool TraiteLienInterne(CtrlDictionnaires *ctrl, TypeAction action, ParametresLien const &parametres,
                           ObjetMonoplateforme *source) override
    {
        liens << Ligne(action, parametres);
        if (vue && vue->TraiteLienInterne(ctrl, action, parametres, source))
            return true;
        if (suisLien && suisLien(ctrl, action, parametres))
            return true;
        return actionsTraitees.contains(action);
    }
    ContextePerso const *DonneContextePerso() const override { return contexte; }
    ContextePerso *DonneContextePerso() override { return contexte; }
    void PrepareNouvelleRequete(CtrlDictionnaires *ctrl) override
    {
        if (relaie && vue)
            vue->PrepareNouvelleRequete(ctrl);
    }
    void AfficheOuvrage(CtrlDictionnaires *ctrl) override
    {
        // The definitions beside a work fill the view's pane, which the view
        // reloads itself: they never become the view's work.
        if (relaie && vue && ctrl && ctrl->EstAuxiliaire() == 0)
            vue->AssocieCtrl(ctrl);
    }
    void RetablisEtat(CtrlDictionnaires *ctrl, EtatAbstrait const *etat) override
    {
        if (relaie && vue)
            vue->RetablisEtat(etat, ctrl);
    }
    void MemoriseEtat(CtrlDictionnaires *ctrl, EtatAbstrait *etat) override
    {
        if (relaie && vue)
            vue->MemoriseEtat(etat, ctrl);
    }
    // A work's answer to its page's script, run in the page.
    void ExecuteJavaScript(CtrlDictionnaires *, UniChaine const &script) override
    {
        if (relaie && vue)
            vue->ExecuteJavaScript(script);
    }

    ContextePerso *contexte = nullptr;
    bool relaie = false;
    std::function<bool(CtrlDictionnaires *, TypeAction, ParametresLien const &)> suisLien;
    void PriseChangeVedetteAvecContexteEtLangue(QString v, QString, entier, QorvDefs::eTypeDictionnaire type,
                                                QString langue) override
    {
        recus << QStringLiteral("Contexte %1 %2 %3").arg(v).arg(static_cast<int>(type)).arg(langue);
    }
    void PriseClavier(QKeyEvent *e) override { recus << QStringLiteral("Clavier %1").arg(e->key()); }
    void PriseMetsAJourListeRemplacement(CtrlDictionnaires *) override { recus << QStringLiteral("Remplacement"); }

    FenOuvrageHTML *vue = nullptr;
    QStringList liens;
    QStringList recus;
    QList<int> actionsTraitees{kActionSynonyme};
};

DAfficheurHtmlQWebKit *Reel(DAfficheurHtmlAbstraitPourQuorvel *afficheur)
{
    return dynamic_cast<DAfficheurHtmlQWebKit *>(afficheur);
}

using essais_ouvrages::Evalue;

// The calls the page noted since the last read, then forgotten.
QString Appels(DAfficheurHtmlAbstraitPourQuorvel *afficheur)
{
    return Evalue(afficheur, QStringLiteral("(function(){var a = window.appels ? window.appels.join('|') : '?';"
                                            " window.appels = []; return a;})()"));
}

// A folder and what it holds, copied into another (made when missing).
bool CopieDossier(QString const &source, QString const &cible)
{
    QDir const depuis(source);
    if (!depuis.exists() || !QDir().mkpath(cible))
        return false;
    for (QFileInfo const &f : depuis.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        QString const vers = QDir(cible).filePath(f.fileName());
        if (f.isDir() ? !CopieDossier(f.filePath(), vers) : !QFile::copy(f.filePath(), vers))
            return false;
    }
    return true;
}

class VueOuvrageHtml : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The engine on the staged modules, found from the program's folder;
        // the preferences store over its personal context.
        RoutinesGeneralesQt::MetsDossierApplicationCourant(
            UniChaine(QFileInfo(QStringLiteral(QUORVEL_PROGRAMME)).absolutePath()));
        contextePerso = libparlance::AlloueContextePerso().release();
        InitLocaleLibparlance(*contextePerso->DonneContexteLocalisation());
        libparlance::TableErreursChargement table;
        ASSERT_EQ(libparlance::InitLib(*contextePerso, typPlateformeLinux, 2 | 4, true, &table, false, true, false),
                  libparlance::kChargementReussi);
        PrefsQt::LibereInstance();
        ASSERT_NE(PrefsQt::Cree(contextePerso), nullptr);
        bibliotheque = new CtrlBibliotheque(contextePerso);
        // A product folder of its own (the installation's mark in App/bin), so
        // that the view finds its display folder as in the product.
        produit = new QTemporaryDir;
        QString const bin = produit->filePath(QStringLiteral("App/bin"));
        QDir().mkpath(bin);
        QFile marque(bin + QStringLiteral("/QuorvelConfig"));
        ASSERT_TRUE(marque.open(QIODevice::WriteOnly));
        marque.close();
        RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine(bin));
        QString const dossier = RoutinesQuorvel::DonneCheminAffichageDictionnaires();
        ASSERT_EQ(dossier, produit->filePath(QStringLiteral("Ling/AffichageDictionnaires")));
        // The staged sheets, style and scripts, for the pages the engine writes.
        ASSERT_TRUE(CopieDossier(qEnvironmentVariable("QUORVEL_STAGE_DIR") + QStringLiteral("/Ling/AffichageDictionnaires"),
                                 dossier));
        QFile feuille(QDir(dossier).filePath(QLatin1String(kFeuille)));
        ASSERT_TRUE(feuille.open(QIODevice::WriteOnly));
        feuille.write("<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                      "<xsl:output method=\"xml\"/>"
                      "<xsl:template match=\"@*|node()\"><xsl:copy><xsl:apply-templates select=\"@*|node()\"/>"
                      "</xsl:copy></xsl:template></xsl:stylesheet>");
        feuille.close();
        neutre = new CtrlSynonymesEssai;
        neutre->type = 9;
        appli = new AppliEnregistreuse;
        FenDictionnaires::MetsFabriquesOuvrages({{{}, [](FenDictionnaires &) { return nullptr; }}});
        fenetre = new FenetreEssai(contextePerso);
        FenDictionnaires::MetsFabriquesOuvrages({});
        fenetre->contexte = contextePerso;
        fenetre->MetsCtrlBibliotheque(bibliotheque);
        vue = new FenOuvrageHTML(fenetre);
        fenetre->vue = vue;
        fenetre->resize(1000, 600);
        fenetre->show();
        // Over the whole window, at the size the rows measure it at.
        vue->setGeometry(0, 0, 1000, 600);
        vue->raise();
        vue->show();
    }
    static void TearDownTestSuite()
    {
        delete fenetre;
        fenetre = nullptr;
        delete appli;
        appli = nullptr;
        delete neutre;
        neutre = nullptr;
        delete bibliotheque;
        bibliotheque = nullptr;
        StockageReponse::LibereSingletons();
        PrefsQt::LibereInstance();
        if (contextePerso) {
            libparlance::FinaliseLib();
            delete contextePerso;
            contextePerso = nullptr;
            libparlance::DechargeLib();
        }
        vue = nullptr;
        RoutinesGeneralesQt::MetsDossierApplicationCourant(UniChaine());
        delete produit;
        produit = nullptr;
    }
    void SetUp() override
    {
        Ouvreur::Remplace(std::make_unique<OuvreurEnregistreur>(ouverts));
        fenetre->liens.clear();
        fenetre->recus.clear();
        for (char const *cle : {FenOuvrageHTML::kCleSeparateur, FenOuvrageHTML::kClePanneauSynonyme,
                                FenOuvrageHTML::kClePanneauAntonyme, FenOuvrageHTML::kCleSeparateurPrecisions})
            if (PrefsGeneralesQt *const magasin = PrefsQt::Instance()->DonnePrefsGenerales(0))
                magasin->Retire(UniChaine(QString::fromLatin1(cle)));
    }
    void TearDown() override
    {
        // The controllers of a case die with it: the view is given the
        // suite's own before.
        vue->AssocieCtrl(neutre);
        vue->DonnePanneauSecondaire()->MetsSource(nullptr);
        Ouvreur::Remplace(nullptr);
        AccessibiliteOuvrages::ForceActive(std::nullopt);
    }

    // Shows the controller's page and waits until its script answers.
    void Montre(CtrlDictionnaires *ctrl)
    {
        vue->AssocieCtrl(ctrl);
        DAfficheurHtmlAbstraitPourQuorvel *const principal = vue->DonneAfficheurPrincipal();
        ASSERT_TRUE(Attends(principal))
            << Reel(principal)->DonneEtat().monContenu.toString().left(400).toStdString() << "\n"
            << Evalue(principal, QStringLiteral("document.documentElement.outerHTML")).left(600).toStdString();
        Appels(principal);
    }

    // Waits until the viewer's page answers, its calls noted.
    static bool Attends(DAfficheurHtmlAbstraitPourQuorvel *afficheur)
    {
        return QTest::qWaitFor(
            [&] {
                if (!afficheur->JavascriptEstAccessible())
                    return false;
                Evalue(afficheur, kEnregistreur);
                return Evalue(afficheur, QStringLiteral("typeof window.appels")) == QLatin1String("object");
            },
            30000);
    }

    // The synonyms page of "maison", written once by the engine.
    static QString SynonymesMaison()
    {
        static QString const page =
            essais_ouvrages::PageSynonymesReelle(*contextePerso, u"maison", eLangue::Francais, "nom");
        return page;
    }

    // The body's classes of the viewer's page, between spaces.
    static QString ClassesCorps(DAfficheurHtmlAbstraitPourQuorvel *afficheur)
    {
        return QLatin1Char(' ') + Evalue(afficheur, QStringLiteral("document.body.className")) + QLatin1Char(' ');
    }

    static FenetreEssai *fenetre;
    static AppliEnregistreuse *appli;
    static FenOuvrageHTML *vue;
    static CtrlSynonymesEssai *neutre;
    static QTemporaryDir *produit;
    static ContextePerso *contextePerso;
    static CtrlBibliotheque *bibliotheque;
    QStringList ouverts;
    CtrlSynonymesEssai synonymes;
    CtrlSynonymesEssai antonymes;
    CtrlDefinitionsEssai definitions;
};

FenetreEssai *VueOuvrageHtml::fenetre = nullptr;
AppliEnregistreuse *VueOuvrageHtml::appli = nullptr;
FenOuvrageHTML *VueOuvrageHtml::vue = nullptr;
CtrlSynonymesEssai *VueOuvrageHtml::neutre = nullptr;
QTemporaryDir *VueOuvrageHtml::produit = nullptr;
ContextePerso *VueOuvrageHtml::contextePerso = nullptr;
CtrlBibliotheque *VueOuvrageHtml::bibliotheque = nullptr;

// Probes of the blocks the staged data leaves out of a page (pronunciations,
// prepositions), put in the page as its sheets mark them.
QString const kSondes = QStringLiteral(
    "(function () { var d = document.createElement('div'); d.id = 'sondes';"
    " d.innerHTML = '<span id=\"pron\" class=\"liste_prononciations\"><span id=\"api\" class=\"transcription api\">'"
    " + '<span id=\"avec\" class=\"avec_decoupage\">a</span><span id=\"sans\" class=\"sans_decoupage\">b</span></span>'"
    " + '<span id=\"maison\" class=\"transcription maison\">c</span></span><span id=\"prep\" class=\"prep\">de</span>';"
    " document.querySelector('.contenu').appendChild(d); return 'ok'; })()");

TEST_F(VueOuvrageHtml, UnePageReelleSOuvreAvecLesOptionsEnregistrees)
{
    // The user's saved options, then a definitions page the engine writes for
    // a French and for an English word: the page shows them as it opens,
    // before any call of the view.
    Prefs *const prefs = PrefsQt::Instance();
    struct Cas {
        char const *nom;
        eLangue langue;
        char16_t const *mot;
        bool syllabes;
        bool phonetique;
        int alphabet;
        bool surligne;
        std::vector<char const *> caches;
    } const cas[] = {
        {"fr_sans_syllabes_api_surligne", eLangue::Francais, u"maison", false, true, 2, true, {"avec", "maison"}},
        {"fr_syllabes_maison", eLangue::Francais, u"maison", true, true, 1, false, {"sans", "api"}},
        {"en_sans_phonetique", eLangue::Anglais, u"bank", true, false, 1, false, {"pron", "sans", "api"}},
    };
    char const *const sondes[] = {"pron", "api", "maison", "avec", "sans"};
    DAfficheurHtmlAbstraitPourQuorvel *const principal = vue->DonneAfficheurPrincipal();
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        prefs->MetsAfficheDecoupageSyll(c.syllabes);
        prefs->MetsAffichePhonetiqueDefs(c.phonetique);
        prefs->MetsAlphabetPhonetique(static_cast<typAlphabetPhonetique>(c.alphabet));
        prefs->MetsSurlignePrepositions(c.surligne);
        definitions.type = 17;
        definitions.page = essais_ouvrages::PageDefinitionsReelle(*contextePerso, c.mot, c.langue, "nom",
                                                                  XMLGenerateurGenerique::tcDefinitionsDico, true);
        ASSERT_FALSE(definitions.page.isEmpty());
        Montre(&definitions);
        ASSERT_EQ(Evalue(principal, kSondes), QStringLiteral("ok"));
        EXPECT_EQ(Evalue(principal, QStringLiteral("document.querySelector('.vedette').textContent")),
                  QString::fromUtf16(c.mot));
        for (char const *id : sondes) {
            bool const cache = std::find_if(c.caches.begin(), c.caches.end(), [&](char const *x) {
                                   return std::string(x) == id;
                               }) != c.caches.end();
            EXPECT_EQ(Evalue(principal, QStringLiteral("getComputedStyle(document.getElementById('%1')).display")
                                            .arg(QLatin1String(id))) == QLatin1String("none"),
                      cache)
                << id << " in" << ClassesCorps(principal).toStdString();
        }
        QString const fond =
            Evalue(principal, QStringLiteral("getComputedStyle(document.getElementById('prep')).backgroundColor"));
        EXPECT_EQ(fond != QLatin1String("rgba(0, 0, 0, 0)"), c.surligne) << fond.toStdString();
        // Nothing of the view's ran to get there.
        EXPECT_EQ(Appels(principal), QString());
    }
    prefs->MetsAfficheDecoupageSyll(true);
    prefs->MetsAffichePhonetiqueDefs(true);
    prefs->MetsSurlignePrepositions(false);
}

TEST_F(VueOuvrageHtml, ConstructionEtDisposition)
{
    DAfficheurHtmlAbstraitPourQuorvel *const principal = vue->DonneAfficheurPrincipal();
    ASSERT_NE(principal, nullptr);
    ASSERT_NE(vue->DonneAfficheurSecondaire(), nullptr);
    EXPECT_EQ(vue->DonneSeparateur()->objectName(), QStringLiteral("SeparateurPrincipal"));
    EXPECT_EQ(vue->DonneSeparateur()->orientation(), Qt::Horizontal);
    EXPECT_EQ(principal->PreteMoiEnWidget()->objectName(), QStringLiteral("AfficheurPrincipal"));
    EXPECT_EQ(vue->DonnePanneauSecondaire()->objectName(), QStringLiteral("AfficheurSecondaire"));
    EXPECT_EQ(principal->PreteMoiEnWidget()->minimumWidth(), 275);
    EXPECT_EQ(vue->DonneAfficheurSecondaire()->PreteMoiEnWidget()->minimumWidth(), 200);
    EXPECT_TRUE(Reel(principal)->IndicateurHote());
    EXPECT_EQ(vue->DonneSeparateur()->count(), 2);
    // The display options go to the main viewer first, then to the pane's.
    std::vector<DAfficheurHtmlAbstrait *> const attendus{principal, vue->DonneAfficheurSecondaire()};
    EXPECT_EQ(vue->DonneListeAfficheurs()->DonneAfficheurs(), attendus);
    // The signals of the class, in their order.
    QMetaObject const *meta = vue->metaObject();
    QStringList signaux;
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
        if (meta->method(i).methodType() == QMetaMethod::Signal)
            signaux << QString::fromLatin1(meta->method(i).name());
    EXPECT_EQ(signaux.first(), QStringLiteral("SignalMetsAJourListeRemplacement"));
    EXPECT_EQ(signaux.last(), QStringLiteral("SignalValeurSeparateurChangay"));
    EXPECT_EQ(signaux.size(), 10);
}

TEST_F(VueOuvrageHtml, PageNettoyeeVoletEtPremierSynonyme)
{
    auto &ctrl = synonymes;
    ctrl.page = Page(kCorpsSynonymes);
    Montre(&ctrl);
    DAfficheurHtmlAbstraitPourQuorvel *const principal = vue->DonneAfficheurPrincipal();
    // The anchor with an event attribute in the atome block is shown as text.
    EXPECT_EQ(Evalue(principal, QStringLiteral("String(document.querySelectorAll('a[onclick]').length)")),
              QStringLiteral("0"));
    EXPECT_TRUE(Evalue(principal, QStringLiteral("document.body.textContent")).contains(QStringLiteral("onclick")));
    EXPECT_FALSE(Reel(principal)->DonneEtat().monContenu.toString().contains(QStringLiteral("<a href=\"qorvdico")));
    EXPECT_TRUE(vue->DonneConteneurDroit()->isVisible());
    // No state pending: the first synonym's detail is asked for.
    EXPECT_TRUE(fenetre->liens.contains(QStringLiteral("11 "))) << fenetre->liens.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(ctrl.journal.contains(QStringLiteral("Options Pertinence/Toute/Toute")))
        << ctrl.journal.join(QLatin1Char('|')).toStdString();
    // First visit: 70 % and 30 % of the view's width.
    QList<int> const tailles = vue->DonneSeparateur()->sizes();
    ASSERT_EQ(tailles.size(), 2);
    int const total = tailles[0] + tailles[1];
    EXPECT_NEAR(tailles[0], total * 0.7, 8);
    EXPECT_TRUE(vue->EstPanneauSecondaireAffiche());

    // The page the engine writes: shown whole with its pane, and its first
    // synonym's detail asked for.
    CtrlSynonymesEssai reel;
    reel.page = SynonymesMaison();
    fenetre->liens.clear();
    Montre(&reel);
    EXPECT_TRUE(vue->DonneConteneurDroit()->isVisible());
    EXPECT_TRUE(fenetre->liens.contains(QStringLiteral("11 "))) << fenetre->liens.join(QLatin1Char('|')).toStdString();
    EXPECT_GE(Evalue(principal, QStringLiteral("String(document.querySelectorAll('a.syn').length)")).toInt(), 3);
    EXPECT_TRUE(Evalue(principal, QStringLiteral("document.body.textContent")).contains(QStringLiteral("demeure")));
    vue->AssocieCtrl(neutre);
}

TEST_F(VueOuvrageHtml, LiensDesDeuxVolets)
{
    auto &ctrl = synonymes;
    ctrl.page = SynonymesMaison();
    Montre(&ctrl);
    fenetre->liens.clear();
    struct Cas {
        char const *nom;
        bool secondaire;
        char const *url;
        char const *ouvert;  // handed to the desktop, or ""
        char const *routage; // what reached the routing, or ""
    } const cas[] = {
        {"web_principal", false, "https://exemple.invalid/a?b=1", "https://exemple.invalid/a?b=1", ""},
        {"courriel_principal", false, "mailto:a@exemple.invalid", "mailto:a@exemple.invalid", ""},
        {"sans_action", false, "qorvdico:?mot=x", "", ""},
        {"action_inconnue", false, "qorvdico:?action=nimporte", "", ""},
        {"synonyme", false, "qorvdico:?action=synonyme&id=s2", "", "11 action=synonyme&id=s2"},
        {"redimensionner", false, "qorvdico:?action=Redimensionner", "", "9 action=Redimensionner"},
        {"web_secondaire", true, "http://exemple.invalid/", "http://exemple.invalid/", ""},
        // From the pane only the web goes out; mail is an internal link there.
        {"courriel_secondaire", true, "mailto:a@exemple.invalid", "", ""},
        {"qorvdico_secondaire", true, "qorvdico:?action=changementContenu&mot=chat", "",
         "0 action=changementContenu&mot=chat"},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        ouverts.clear();
        fenetre->liens.clear();
        QUrl const url(QString::fromUtf8(c.url));
        if (c.secondaire)
            vue->PrisePanneauSecondaireChangeUrl(url);
        else
            vue->PriseChangeUrl(url);
        EXPECT_EQ(ouverts.join(QLatin1Char('|')), QString::fromUtf8(c.ouvert));
        EXPECT_EQ(fenetre->liens.join(QLatin1Char('|')), QString::fromUtf8(c.routage));
    }
    // The synonym link became the pane's link.
    vue->PriseChangeUrl(QUrl(QStringLiteral("qorvdico:?action=synonyme&id=s3")));
    EXPECT_TRUE(vue->DonneLienSecondaire().contains(QStringLiteral("id=s3")));
}

TEST_F(VueOuvrageHtml, LiensDeFichiersSelonLeurPlace)
{
    // A page's file link opens at once only inside the program's folders and
    // when it cannot run; elsewhere the user is asked; a script never opens.
    QString const affichage = RoutinesQuorvel::DonneCheminAffichageDictionnaires();
    QString const dedans = QDir(affichage).filePath(QStringLiteral("aide.txt"));
    QTemporaryDir ailleurs;
    QString const dehors = ailleurs.filePath(QStringLiteral("notes.txt"));
    QString const script = ailleurs.filePath(QStringLiteral("lance.sh"));
    for (QString const &chemin : {dedans, dehors, script}) {
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << chemin.toStdString();
        f.write(chemin == script ? "#!/bin/sh\necho\n" : "texte\n");
    }
    struct Cas {
        char const *nom;
        QString chemin;
        DDialogue::eBoutons reponse;
        int questions;
        bool ouvert;
    } const cas[] = {
        {"dans_l_affichage", dedans, DDialogue::kBoutonAnnuler, 0, true},
        {"ailleurs_refuse", dehors, DDialogue::kBoutonAnnuler, 1, false},
        {"ailleurs_accepte", dehors, DDialogue::kBoutonContinuer, 1, true},
        {"script", script, DDialogue::kBoutonContinuer, 0, false},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        ouverts.clear();
        CrochetAlertes crochet(c.reponse);
        QUrl url = QUrl::fromLocalFile(c.chemin);
        url.setFragment(QStringLiteral("section"));
        vue->PriseChangeUrl(url);
        EXPECT_EQ(static_cast<int>(crochet.Alertes().size()), c.questions);
        ASSERT_EQ(ouverts.size(), c.ouvert ? 1 : 0);
        if (c.ouvert) {
            // The path stays, the fragment goes.
            EXPECT_TRUE(ouverts[0].contains(QFileInfo(c.chemin).fileName()));
            EXPECT_FALSE(ouverts[0].contains(QStringLiteral("section")));
        }
    }
    QFile::remove(dedans);
}

TEST_F(VueOuvrageHtml, ActionsPropresDeLaVue)
{
    auto &ctrl = synonymes;
    ctrl.page = SynonymesMaison();
    Montre(&ctrl);
    struct Cas {
        char const *nom;
        char const *url;
        char const *presentation; // the presentation parameters after the link
    } const cas[] = {
        {"deux_egal", "qorvdico:?action=changementEtatAfficheur&parametresPresentation=a%3Db%3Dc", "c"},
        {"sans_egal", "qorvdico:?action=changementEtatAfficheur&parametresPresentation=tout", "tout"},
        {"sans_parametre", "qorvdico:?action=changementEtatAfficheur", "tout"},
        {"pourcent_abime", "qorvdico:?action=changementEtatAfficheur&parametresPresentation=%ZZ%3Dx", "x"},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        vue->PriseChangeUrl(QUrl(QString::fromUtf8(c.url)));
        EXPECT_EQ(QString(vue->DonneParametresPresentation()), QString::fromUtf8(c.presentation));
    }
    QSignalSpy connexe(vue, &FenOuvrageHTML::SignalOuvrePopOverAvecHtml);
    vue->PriseChangeUrl(QUrl(QStringLiteral("qorvdico:?action=ContenuConnexe&type=note")));
    ASSERT_EQ(connexe.size(), 1);
    EXPECT_EQ(connexe[0][0].value<ParametresQueryString>().at("type"), "note");
    // "+" with values that are not numbers, huge or negative: the menu opens
    // on the view's screen.
    for (char const *url : {"qorvdico:?action=BoutonPlus&coordonnayX=abc&coordonnayY=-99999999&largeur=1e12",
                            "qorvdico:?action=BoutonPlus&coordonnayX=2147483647&coordonnayY=10&largeur=-5&hauteur=20"}) {
        SCOPED_TRACE(url);
        // The menu runs its own loop: it is read and closed from there.
        QRect ouvert;
        QTimer::singleShot(0, [&ouvert] {
            if (QWidget *const menu = QApplication::activePopupWidget()) {
                ouvert = menu->geometry();
                menu->close();
            }
        });
        vue->PriseChangeUrl(QUrl(QString::fromUtf8(url)));
        QRect const ecran = vue->screen()->availableGeometry();
        ASSERT_TRUE(ouvert.isValid());
        EXPECT_TRUE(ecran.contains(ouvert.topLeft())) << ouvert.x() << "," << ouvert.y();
    }
}

TEST_F(VueOuvrageHtml, QuestionWikipediaDuVoletSecondaire)
{
    auto &ctrl = synonymes;
    ctrl.page = SynonymesMaison();
    Montre(&ctrl);
    StockageReponse::ReinitialiseToutLeStockeur(DDialogue::StockeurNePlusMAviser);
    QUrl const lien(QStringLiteral("qorvdico:?action=changementContenu&ouvrage=wikipedia&mot=chat"));
    {
        CrochetAlertes crochet(DDialogue::kBoutonAnnuler);
        fenetre->liens.clear();
        vue->PrisePanneauSecondaireChangeUrl(lien);
        ASSERT_EQ(crochet.Alertes().size(), 1u);
        EXPECT_EQ(crochet.Alertes()[0].message, QString(TraduisPourApplication("Accès à Wikipédia")));
        EXPECT_EQ(crochet.Alertes()[0].defaut, DDialogue::kBoutonContinuer);
        EXPECT_TRUE(fenetre->liens.isEmpty());
    }
    QString const distribue = QStringLiteral("0 action=changementContenu&mot=chat&ouvrage=wikipedia");
    {
        CrochetAlertes crochet(DDialogue::kBoutonContinuer);
        vue->PrisePanneauSecondaireChangeUrl(lien);
        EXPECT_EQ(fenetre->liens, QStringList{distribue});
    }
    // Answered with "do not ask again": the next click asks nothing.
    {
        CrochetAlertes crochet(DDialogue::kBoutonContinuer, true);
        vue->PrisePanneauSecondaireChangeUrl(lien);
        EXPECT_EQ(crochet.Alertes().size(), 1u);
    }
    {
        CrochetAlertes crochet(DDialogue::kBoutonAnnuler);
        fenetre->liens.clear();
        vue->PrisePanneauSecondaireChangeUrl(lien);
        EXPECT_TRUE(crochet.Alertes().empty());
        EXPECT_EQ(fenetre->liens, QStringList{distribue});
    }
    StockageReponse::ReinitialiseToutLeStockeur(DDialogue::StockeurNePlusMAviser);
}

TEST_F(VueOuvrageHtml, OptionsDansLesDeuxPagesEtLesPreferences)
{
    // The definitions page and the detail beside it, as the engine writes them
    // for a French word.
    auto &ctrl = definitions;
    ctrl.type = 17;
    ctrl.page = essais_ouvrages::PageDefinitionsReelle(*contextePerso, u"maison", eLangue::Francais, "nom",
                                                       XMLGenerateurGenerique::tcDefinitionsDico, true);
    ctrl.secondaire = essais_ouvrages::PageDefinitionsReelle(*contextePerso, u"maison", eLangue::Francais, "nom",
                                                             XMLGenerateurGenerique::tcDefinitionsSecondaires, true);
    ASSERT_FALSE(ctrl.page.isEmpty());
    ASSERT_FALSE(ctrl.secondaire.isEmpty());
    ctrl.definitions = &ctrl;
    Montre(&ctrl);
    DAfficheurHtmlAbstraitPourQuorvel *const principal = vue->DonneAfficheurPrincipal();
    DAfficheurHtmlAbstraitPourQuorvel *const secondaire = vue->DonneAfficheurSecondaire();
    ASSERT_TRUE(Attends(secondaire));
    Appels(secondaire);
    // The bilingual dictionary's sense of "maison" ("house"), then the two senses RemplisArbreDefinitions adds.
    EXPECT_EQ(Evalue(principal, QStringLiteral("String(document.querySelectorAll('.definition').length)")),
              QStringLiteral("3"));
    Prefs *const prefs = PrefsQt::Instance();
    struct Cas {
        char const *nom;
        void (FenOuvrageHTML::*slot)(entier);
        int etat;
        char const *script; // "" when nothing is sent
        std::function<bool()> preference;
        char const *classe;  // the body class the call leaves on or off in both pages
        bool presente;
    } const cas[] = {
        {"surligner", &FenOuvrageHTML::PriseChangementSurlignayPrepositions, 2, "surlignePreposition(1)",
         [&] { return prefs->SurlignePrepositions(); }, "surligner_prepositions", true},
        {"surligner_partiel", &FenOuvrageHTML::PriseChangementSurlignayPrepositions, 1, "surlignePreposition(1)",
         [&] { return prefs->SurlignePrepositions(); }, "surligner_prepositions", true},
        {"ne_plus_surligner", &FenOuvrageHTML::PriseChangementSurlignayPrepositions, 0, "surlignePreposition(0)",
         [&] { return !prefs->SurlignePrepositions(); }, "surligner_prepositions", false},
        {"etat_inconnu", &FenOuvrageHTML::PriseChangementSurlignayPrepositions, 7, "",
         [&] { return !prefs->SurlignePrepositions(); }, "surligner_prepositions", false},
        {"syllabes", &FenOuvrageHTML::PriseChangementDecoupageSyllabique, 2, "afficherDecoupageSyll(1)",
         [&] { return prefs->AfficheDecoupageSyll(); }, "decoupage_syll", true},
        {"exemples", &FenOuvrageHTML::PriseChangementMontrerTousLesExemples, 2,
         "afficherExemplesSupplementaires(1)", [&] { return prefs->DonneAfficheExemplesSupplementaires(); },
         "masquer_exemples_supplementaires", false},
        {"masquer_locutions", &FenOuvrageHTML::PriseChangementMasquerDefLoc, 2, "bascule_loc_def(0)",
         [&] { return !prefs->DonneAfficheDefsDesLocutions(); }, "masquer_defs_locutions", true},
        {"masquer_traductions", &FenOuvrageHTML::PriseChangementMasquerTraduction, 2, "masquerTraductions(1)",
         [&] { return !prefs->DonneAfficheTraductionsDefs(); }, "masquer_traductions", true},
        {"montrer_traductions", &FenOuvrageHTML::PriseChangementMasquerTraduction, 0, "masquerTraductions(0)",
         [&] { return prefs->DonneAfficheTraductionsDefs(); }, "masquer_traductions", false},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        (vue->*c.slot)(c.etat);
        EXPECT_EQ(Appels(principal), QString::fromUtf8(c.script));
        EXPECT_EQ(Appels(secondaire), QString::fromUtf8(c.script));
        EXPECT_TRUE(c.preference());
        QString const classe = QStringLiteral(" %1 ").arg(QLatin1String(c.classe));
        EXPECT_EQ(ClassesCorps(principal).contains(classe), c.presente) << ClassesCorps(principal).toStdString();
        EXPECT_EQ(ClassesCorps(secondaire).contains(classe), c.presente) << ClassesCorps(secondaire).toStdString();
    }
    vue->PriseChangementMasquerDefLoc(0);
    vue->PriseChangementMontrerTousLesExemples(0);
    Appels(principal);
    Appels(secondaire);
    // "Ne pas afficher" hides the transcriptions and leaves the alphabet.
    typAlphabetPhonetique const alphabet = prefs->DonneAlphabetPhonetique();
    vue->PriseChangementTranscription(2);
    EXPECT_EQ(Appels(principal), QStringLiteral("masquerTranscriptionsPhonetiques(1)"));
    EXPECT_EQ(Appels(secondaire), QStringLiteral("masquerTranscriptionsPhonetiques(1)"));
    EXPECT_EQ(prefs->DonneAlphabetPhonetique(), alphabet);
    EXPECT_FALSE(prefs->DonneAffichePhonetiqueDefs());
    EXPECT_TRUE(ClassesCorps(principal).contains(QStringLiteral(" masquer_phonetique ")));
    EXPECT_TRUE(ClassesCorps(secondaire).contains(QStringLiteral(" masquer_phonetique ")));
    vue->PriseChangementTranscription(0);
    EXPECT_EQ(Appels(principal), QStringLiteral("choisirAlphabetPhonetique(1)|masquerTranscriptionsPhonetiques(0)"));
    EXPECT_EQ(Appels(secondaire), QStringLiteral("choisirAlphabetPhonetique(1)|masquerTranscriptionsPhonetiques(0)"));
    EXPECT_EQ(static_cast<int>(prefs->DonneAlphabetPhonetique()), 2);
    EXPECT_TRUE(prefs->DonneAffichePhonetiqueDefs());
    for (auto *afficheur : {principal, secondaire}) {
        QString const classes = ClassesCorps(afficheur);
        EXPECT_FALSE(classes.contains(QStringLiteral(" masquer_phonetique "))) << classes.toStdString();
        EXPECT_TRUE(classes.contains(QStringLiteral(" alphabet_api "))) << classes.toStdString();
        EXPECT_FALSE(classes.contains(QStringLiteral(" alphabet_maison "))) << classes.toStdString();
    }
    // The widgets follow the preferences without sending anything.
    vue->SynchroniseOptionsAffichage();
    EXPECT_EQ(Appels(principal), QString());
    // The expanders of the whole page.
    vue->PriseDeplieur(true);
    EXPECT_EQ(Appels(principal), QStringLiteral("mets_positions_toutes_fleches(o)"));
}

TEST_F(VueOuvrageHtml, EtatDHistoireAllerRetour)
{
    auto &ctrl = synonymes;
    ctrl.page = Page(kCorpsSynonymes);
    Montre(&ctrl);
    DAfficheurHtmlAbstraitPourQuorvel *const principal = vue->DonneAfficheurPrincipal();
    vue->PriseChangeUrl(QUrl(QStringLiteral("qorvdico:?action=changementEtatAfficheur&parametresPresentation=o'f")));
    vue->PriseChangeUrl(QUrl(QStringLiteral("qorvdico:?action=synonyme&id=s2")));
    EtatOuvrageHTML etat;
    vue->MemoriseEtat(&etat, &ctrl);
    EXPECT_EQ(QString(etat.PositionsFleches), QStringLiteral("o'f"));
    EXPECT_TRUE(QString(etat.Chaines[0]).contains(QStringLiteral("id=s2")));
    // A state of another kind is ignored.
    EtatAbstrait autre;
    vue->MemoriseEtat(&autre, &ctrl);
    EXPECT_EQ(autre.Defilement, 0);

    // Elsewhere, then back.
    vue->PriseChangeUrl(QUrl(QStringLiteral("qorvdico:?action=changementEtatAfficheur&parametresPresentation=z")));
    fenetre->liens.clear();
    ctrl.journal.clear();
    vue->RetablisEtat(&etat, &ctrl);
    EXPECT_TRUE(ctrl.journal.contains(QStringLiteral("MarqueARafraichir")));
    EXPECT_EQ(QString(vue->DonneParametresPresentation()), QStringLiteral("o'f"));
    EXPECT_TRUE(vue->AEtatEnAttente());
    ctrl.page = Page(kCorpsSynonymes + QStringLiteral("<p>retour</p>"));
    vue->AssocieCtrl(&ctrl);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !vue->AEtatEnAttente(); }, 30000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Evalue(principal, QStringLiteral("window.appels.join('|')")).isEmpty(); },
                                10000));
    // The expanders' state is given back as one script string, the apostrophe
    // inside it escaped, and the pane's synonym is selected again.
    EXPECT_EQ(Appels(principal), QStringLiteral("mets_positions_fleches(o'f)|selectionne_id(s2)"));
    EXPECT_TRUE(vue->DonneLienSecondaire().contains(QStringLiteral("id=s2")));
    // An unknown state's fields give nothing to restore but break nothing.
    EtatOuvrageHTML vide;
    vide.Defilement = 999999;
    vue->RetablisEtat(&vide, &ctrl);
    vue->PriseExecuteJavascriptSiNecessaire();
    EXPECT_FALSE(vue->AEtatEnAttente());
}

TEST_F(VueOuvrageHtml, SeparateurEtVisibiliteParOuvrage)
{
    // A French word's synonyms and an English word's antonyms, as the engine
    // writes them.
    synonymes.page = SynonymesMaison();
    antonymes.type = 3;
    antonymes.langue = eLangue::Anglais;
    antonymes.page = essais_ouvrages::PageSynonymesReelle(*contextePerso, u"big", eLangue::Anglais, "adj", true);
    ASSERT_FALSE(antonymes.page.isEmpty());
    Montre(&synonymes);
    EXPECT_TRUE(vue->EstPanneauSecondaireAffiche());
    // The user hides the synonyms' pane; the antonyms keep theirs.
    emit fenetre->SignalBasculePanneauSecondaire();
    EXPECT_FALSE(vue->EstPanneauSecondaireAffiche());
    EXPECT_FALSE(vue->DonneConteneurDroit()->isVisible());
    vue->QuitteOuvrage();
    // The window's stack hides the work it leaves.
    vue->hide();
    EXPECT_FALSE(PrefsQt::Instance()->DonneValeur(0, UniChaine(QString::fromLatin1(FenOuvrageHTML::kClePanneauSynonyme)), true).toBool());
    // After leaving, the window's toggle no longer reaches the view.
    emit fenetre->SignalBasculePanneauSecondaire();
    EXPECT_FALSE(vue->EstPanneauSecondaireAffiche());
    Montre(&antonymes);
    EXPECT_TRUE(vue->EstPanneauSecondaireAffiche());
    // Associated twice, the toggle is connected once.
    vue->AssocieCtrl(&antonymes);
    emit fenetre->SignalBasculePanneauSecondaire();
    EXPECT_FALSE(vue->EstPanneauSecondaireAffiche());
    emit fenetre->SignalBasculePanneauSecondaire();
    EXPECT_TRUE(vue->EstPanneauSecondaireAffiche());
    Montre(&synonymes);
    EXPECT_FALSE(vue->EstPanneauSecondaireAffiche());
    // The splitter's position is shared, and relayed through the window.
    QByteArray const etat = vue->DonneSeparateur()->saveState();
    QSignalSpy releve(fenetre, &FenBibliotheque::SignalValeurSeparateurChangay);
    vue->PriseSeparateurBouge();
    ASSERT_EQ(releve.size(), 1);
    EXPECT_EQ(releve[0][0].toByteArray(), etat);
    vue->PriseSauvegardeDeFenetre();
    EXPECT_EQ(PrefsQt::Instance()->DonneValeur(0, UniChaine(QString::fromLatin1(FenOuvrageHTML::kCleSeparateur)), {}).toByteArray(), etat);
}

TEST_F(VueOuvrageHtml, FiltresDeSynonymesStockes)
{
    synonymes.page = SynonymesMaison();
    // Read back from the store, damaged values counting as the first item.
    struct Cas {
        char const *nom;
        QVariant tri;
        QVariant marque;
        int indexTri;
        int indexMarque;
        char const *options;
    } const cas[] = {
        {"valeurs", 2, 1, 2, 1, "Options Frequence/Toute/NeutreSeulement"},
        {"hors_liste", 99, -3, 0, 0, "Options Pertinence/Toute/Toute"},
        {"pas_un_nombre", QStringLiteral("abc"), QByteArray("\xff"), 0, 0, "Options Pertinence/Toute/Toute"},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        PrefsQt::Instance()->MetsValeur(0, UniChaine(QString::fromLatin1(FenOuvrageHTML::kCleFiltreTri)), c.tri);
        PrefsQt::Instance()->MetsValeur(0, UniChaine(QString::fromLatin1(FenOuvrageHTML::kCleFiltreMarque)), c.marque);
        synonymes.journal.clear();
        vue->AssocieCtrl(&synonymes);
        EXPECT_EQ(vue->DonneFiltreTri()->currentIndex(), c.indexTri);
        EXPECT_EQ(vue->DonneFiltreMarque()->currentIndex(), c.indexMarque);
        EXPECT_TRUE(synonymes.journal.contains(QString::fromUtf8(c.options))) << synonymes.journal.join(QLatin1Char('|')).toStdString();
    }
    // A user's choice is stored and regenerates the page.
    synonymes.journal.clear();
    vue->DonneFiltreTri()->setCurrentIndex(3);
    EXPECT_EQ(PrefsQt::Instance()->DonneValeur(0, UniChaine(QString::fromLatin1(FenOuvrageHTML::kCleFiltreTri)), 0).toInt(), 3);
    EXPECT_TRUE(synonymes.journal.contains(QStringLiteral("MarqueARafraichir")));
    EXPECT_TRUE(synonymes.journal.contains(QStringLiteral("Rafraichis")));
    EXPECT_TRUE(vue->AEtatEnAttente());
    // A new search elsewhere puts the sense filter back to "Tout".
    vue->DonneFiltreSens()->setCurrentIndex(2);
    emit fenetre->SignalNouvelleRecherche();
    EXPECT_EQ(vue->DonneFiltreSens()->currentIndex(), 0);
    vue->DonneFiltreTri()->setCurrentIndex(0);
    vue->DonneFiltreMarque()->setCurrentIndex(0);
}

TEST_F(VueOuvrageHtml, MarcheDesSynonymesAuClavier)
{
    // The synonyms page the engine writes for a French word; the answers of
    // the table stand for the page's, its own come with the real keys below.
    auto &ctrl = synonymes;
    ctrl.page = SynonymesMaison();
    Montre(&ctrl);
    DAfficheurHtmlAbstraitPourQuorvel *const principal = vue->DonneAfficheurPrincipal();
    struct Cas {
        char const *nom;
        char const *id; // the pane's synonym
        int pas;
        QVariant reponse;
        char const *attendu;
    } const cas[] = {
        {"suivant", "s1", 1, QStringList{"s1", "s2", "s3"}, "selectionne_id(s2)|centre_selection_verticalement()"},
        {"dernier_vers_premier", "s3", 1, QStringList{"s1", "s2", "s3"},
         "selectionne_id(s1)|centre_selection_verticalement()"},
        {"premier_vers_dernier", "s1", -1, QStringList{"s1", "s2", "s3"},
         "selectionne_id(s3)|centre_selection_verticalement()"},
        {"apostrophe", "s1", 1, QStringList{"s1", "x')+alert(1);//"},
         "selectionne_id(x')+alert(1);//)|centre_selection_verticalement()"},
        {"pas_une_liste", "s1", 1, QVariant(QStringLiteral("s1")), ""},
        {"nombres", "s1", 1, QVariantList{1, 2}, ""},
        {"liste_vide", "s1", 1, QStringList{}, ""},
        {"id_absent", "s9", 1, QStringList{"s1", "s2"}, ""},
        {"nulle", "s1", 1, QVariant(), ""},
    };
    for (auto const &c : cas) {
        SCOPED_TRACE(c.nom);
        vue->PriseChangeUrl(QUrl(QStringLiteral("qorvdico:?action=synonyme&id=") + QLatin1String(c.id)));
        Appels(principal);
        if (c.pas > 0)
            vue->SelectionneSynonymeSuivant(c.reponse);
        else
            vue->SelectionneSynonymePrecedent(c.reponse);
        EXPECT_EQ(Appels(principal), QString::fromUtf8(c.attendu));
    }
    // 100,000 ids: the last wraps to the first.
    QStringList beaucoup;
    for (int i = 0; i < 100000; ++i)
        beaucoup << QStringLiteral("n%1").arg(i);
    vue->PriseChangeUrl(QUrl(QStringLiteral("qorvdico:?action=synonyme&id=n99999")));
    Appels(principal);
    vue->SelectionneSynonymeSuivant(beaucoup);
    EXPECT_EQ(Appels(principal), QStringLiteral("selectionne_id(n0)|centre_selection_verticalement()"));

    // The real keys on the page's web view: Right asks the page for the
    // synonyms it lays out; from the last one the walk wraps to the first,
    // which the page then marks; Left goes back to the last.
    QStringList const ids =
        Evalue(principal, QStringLiteral("donne_liste_syns_visibles().join('|')")).split(QLatin1Char('|'));
    ASSERT_GE(ids.size(), 3) << ids.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(ids.first(), QStringLiteral("syn_ident_1"));
    QString const selection = QStringLiteral("(function(){var s = document.querySelector('.syn.selectionne');"
                                             " return s ? s.id : '';})()");
    vue->PriseChangeUrl(QUrl(QStringLiteral("qorvdico:?action=synonyme&id=") + ids.last()));
    Appels(principal);
    QObject *const web = Reel(principal)->PreteWebView();
    QKeyEvent droite(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    EXPECT_FALSE(vue->eventFilter(web, &droite));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Evalue(principal, QStringLiteral("window.appels.join('|')")).isEmpty(); },
                                10000));
    EXPECT_EQ(Appels(principal),
              QStringLiteral("selectionne_id(%1)|centre_selection_verticalement()").arg(ids.first()));
    EXPECT_EQ(Evalue(principal, selection), ids.first());
    vue->PriseChangeUrl(QUrl(QStringLiteral("qorvdico:?action=synonyme&id=") + ids.first()));
    Appels(principal);
    QKeyEvent gauche(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    EXPECT_FALSE(vue->eventFilter(web, &gauche));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Evalue(principal, selection) == ids.last(); }, 10000))
        << Evalue(principal, selection).toStdString();
    fenetre->recus.clear();
    QKeyEvent autre(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    vue->eventFilter(web, &autre);
    EXPECT_EQ(fenetre->recus, QStringList{QStringLiteral("Clavier %1").arg(Qt::Key_A)});
    // In another work the arrows go to the window too.
    definitions.type = 17;
    definitions.page = essais_ouvrages::PageDefinitionsReelle(*contextePerso, u"maison", eLangue::Francais, "nom");
    Montre(&definitions);
    fenetre->recus.clear();
    vue->eventFilter(web, &droite);
    EXPECT_EQ(fenetre->recus, QStringList{QStringLiteral("Clavier %1").arg(Qt::Key_Right)});
}

TEST_F(VueOuvrageHtml, DoubleClicDansLesAntonymes)
{
    auto &ctrl = antonymes;
    ctrl.type = 3;
    ctrl.langue = eLangue::Anglais;
    ctrl.page = essais_ouvrages::PageSynonymesReelle(*contextePerso, u"big", eLangue::Anglais, "adj", true);
    ASSERT_FALSE(ctrl.page.isEmpty());
    Montre(&ctrl);
    fenetre->recus.clear();
    vue->PriseLienDoubleCliquay(QStringLiteral("logis"), QStringLiteral("fr"));
    vue->PriseLienDoubleCliquay(QStringLiteral("   "), QStringLiteral("fr"));
    EXPECT_EQ(fenetre->recus, QStringList{QStringLiteral("Contexte logis 2 fr")});
    // A selection in the pane reaches the replacement list.
    fenetre->recus.clear();
    ctrl.journal.clear();
    vue->PriseSelectionChangeDansPanneauSecondaire(QStringLiteral("demeure"));
    EXPECT_EQ(ctrl.journal, QStringList{QStringLiteral("MetsListeMots - [demeure]")});
    EXPECT_EQ(fenetre->recus, QStringList{QStringLiteral("Remplacement")});
}

TEST_F(VueOuvrageHtml, NomsAccessiblesAuFocus)
{
    auto &ctrl = synonymes;
    ctrl.page = SynonymesMaison();
    Montre(&ctrl);
    QWidget *const web = Reel(vue->DonneAfficheurPrincipal())->PreteWebView();
    int annonces = 0;
    QObject *annonce = nullptr;
    AccessibiliteOuvrages::MetsEcouteur([&](QObject *objet, QAccessible::Event type) {
        if (type == QAccessible::Focus) {
            ++annonces;
            annonce = objet;
        }
    });
    QFocusEvent focus(QEvent::FocusIn, Qt::OtherFocusReason);
    // Inactive: only remembered as the last focused view.
    AccessibiliteOuvrages::ForceActive(false);
    EXPECT_FALSE(vue->eventFilter(web, &focus));
    EXPECT_EQ(vue->DonneDerniereVueAvecFocus(), web);
    EXPECT_EQ(annonces, 0);
    AccessibiliteOuvrages::ForceActive(true);
    vue->DonneAfficheurPrincipal()->PreteMoiEnWidget()->setAccessibleName(QString());
    EXPECT_TRUE(vue->eventFilter(web, &focus));
    EXPECT_EQ(annonces, 1);
    EXPECT_FALSE(vue->DonneAfficheurPrincipal()->PreteMoiEnWidget()->accessibleName().isEmpty());
    // The same name again: nothing is said and the event goes on.
    EXPECT_FALSE(vue->eventFilter(web, &focus));
    EXPECT_EQ(annonces, 1);
    EXPECT_EQ(annonce, vue->DonneAfficheurPrincipal()->PreteMoiEnWidget());
    // The pane's view: "Précisions" only in the definitions; here the
    // synonyms have no definitions controller, so the name stays empty.
    QWidget *const webSecondaire = Reel(vue->DonneAfficheurSecondaire())->PreteWebView();
    EXPECT_FALSE(vue->eventFilter(webSecondaire, &focus));
    EXPECT_EQ(vue->DonneDerniereVueAvecFocus(), webSecondaire);
    AccessibiliteOuvrages::MetsEcouteur({});
}

} // namespace

namespace {

// A word of the staged lexicon as the library controller takes it: the first
// dictionary form of that text in the language.
std::unique_ptr<InterfaceRovavo_MotResultat> MotDuLexique(ContextePerso &contexte, char16_t const *texte,
                                                          eLangue langue)
{
    std::unique_ptr<InterfaceRovavoImpl> const interface(InterfaceRovavoImpl::CreeInstance(contexte));
    rdico::InterfaceRechercheDico::TableOptions options;
    options[rdico::NePasInclureFormesSpeciales] = 1;
    rdico::GestionnaireRechercheDico::ListeFormes trouvees;
    contexte.DonneGestionnaireRechercheDico().Cherche(nbk::ChaineN(texte), options, trouvees, langue);
    for (auto const &f : trouvees) {
        if (!f || f->DonneChaine() != nbk::ChaineN(texte) || f->Langue() != langue)
            continue;
        std::unique_ptr<InterfaceRovavo_MotResultat> mot(interface->CreeMotResultatPourForme(f, 0, nbk::ChaineN(texte)));
        if (mot && !mot->DonneFragmentEncoday(false).EstVide())
            return mot;
    }
    return nullptr;
}

} // namespace

// A look-up as the dictionaries window will run it, on a real works set and its
// definitions work: the English page of "house" with WordNet's senses and their
// variants as links, a variant followed by a click in the page, the history of
// those pages and going back, then the French entry of "maison".
TEST_F(VueOuvrageHtml, ConsultationDeHouseEtDeMaisonParLesControleurs)
{
    CtrlOuvragesDictionnaires ensemble(contextePerso, fenetre, nullptr, nullptr);
    essais::SourceEtatsEssai source(ensemble);
    CtrlEtats historique(&source);
    fenetre->relaie = true;
    // However the case ends, the view and the window forget the works set's
    // controllers before they go.
    struct Oublie {
        ~Oublie()
        {
            fenetre->relaie = false;
            fenetre->suisLien = nullptr;
            vue->AssocieCtrl(neutre);
        }
    } const oublie;
    DAfficheurHtmlAbstraitPourQuorvel *const principal = vue->DonneAfficheurPrincipal();
    auto texteDeLaPage = [&] { return Evalue(principal, QStringLiteral("document.body ? document.body.innerText : ''")); };
    // What the library controller does with a word: hand it to the works set,
    // which builds the current work's page and shows it, then record the page.
    auto consulte = [&](InterfaceRovavo_MotResultat const *mot, bool enregistre) {
        ensemble.PrendsMot(mot, UniChaine(), InterfaceRovavo_OptionRecherche(), false);
        ensemble.DonneOuvrageCourant()->RafraichisSiNecessaire();
        if (enregistre)
            historique.AjouteEtatCourant();
    };
    auto attendsTexte = [&](QString const &texte) {
        return QTest::qWaitFor([&] { return texteDeLaPage().contains(texte); }, 30000);
    };
    // A state is shown again from its entry: the word found from its fragment,
    // then the work's page restored.
    auto retablis = [&](EtatAbstrait const *etat) {
        std::unique_ptr<InterfaceRovavo_MotResultat> const mot(
            ensemble.DonneOuvrageCourant()->MotResultatPourFragment(etat->FragmentEncoday));
        ASSERT_NE(mot, nullptr);
        ensemble.PrendsMot(mot.get(), UniChaine(), InterfaceRovavo_OptionRecherche(), true);
        ensemble.RetablisEtat(etat);
        ensemble.DonneOuvrageCourant()->RafraichisSiNecessaire();
    };
    fenetre->suisLien = [&](CtrlDictionnaires *ctrl, TypeAction action, ParametresLien const &parametres) {
        if (action != kActionChangementContenu || !ctrl)
            return false;
        std::unique_ptr<EtatAbstrait, void (*)(EtatAbstrait *)> const etat(ctrl->CreeEtatPourLien(parametres),
                                                                           [](EtatAbstrait *e) { e->Libere(); });
        std::unique_ptr<InterfaceRovavo_MotResultat> const mot(ctrl->MotResultatPourFragment(etat->FragmentEncoday));
        if (!mot)
            return false;
        consulte(mot.get(), true);
        return true;
    };

    std::unique_ptr<InterfaceRovavo_MotResultat> const house = MotDuLexique(*contextePerso, u"house", eLangue::Anglais);
    ASSERT_NE(house, nullptr);
    consulte(house.get(), false);
    ASSERT_TRUE(attendsTexte(QStringLiteral("dwelling"))) << texteDeLaPage().left(600).toStdString();
    // Read down the page, then recorded: the state keeps where the page was.
    Evalue(principal, QStringLiteral("document.body.style.minHeight = '4000px'; window.scrollTo(0, 300); 'ok'"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Evalue(principal, QStringLiteral("String(window.scrollY)")).toInt() > 0; }, 10000));
    historique.AjouteEtatCourant();
    ASSERT_EQ(historique.DonneHistorique().size(), 1u);
    EXPECT_GT(historique.DonneHistorique().front()->Defilement, 0);
    auto *const definitions = dynamic_cast<CtrlDefinitionsLocutions *>(ensemble.DonneOuvrageCourant());
    ASSERT_NE(definitions, nullptr);
    EXPECT_GE(definitions->DonneNbDefinitions(), 3);
    // The senses' variants are links to their entries.
    QString const variante = Evalue(principal, QStringLiteral(
        "(function(){var a = document.querySelector('a.varsyn_chaine, a.varsyn_texte');"
        " return a ? a.textContent : '';})()"));
    ASSERT_FALSE(variante.isEmpty()) << texteDeLaPage().left(600).toStdString();

    // A click on the variant, through the view's own link path.
    fenetre->liens.clear();
    Evalue(principal, QStringLiteral("document.querySelector('a.varsyn_chaine, a.varsyn_texte').click(); 'ok'"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return historique.DonneHistorique().size() == 2; }, 30000))
        << fenetre->liens.join(QLatin1Char('\n')).toStdString();
    ASSERT_NE(definitions->DonneMotResultat(), nullptr);
    EXPECT_EQ(QString(definitions->DonneMotResultat()->ChaineMot()), variante.trimmed());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !texteDeLaPage().contains(QStringLiteral("dwelling")); }, 30000));

    // The history holds both pages with their titles, and their states read
    // back from their saved text give the same titles and entries.
    int32_t courant = -1;
    std::vector<UniChaine> const titres = historique.DonneTitres(courant);
    ASSERT_EQ(titres.size(), 2u);
    EXPECT_TRUE(QString(titres[0]).startsWith(QStringLiteral("house, "))) << titres[0];
    EXPECT_TRUE(QString(titres[1]).startsWith(variante.trimmed() + QStringLiteral(", "))) << titres[1];
    for (EtatAbstrait *etat : historique.DonneHistorique()) {
        std::unique_ptr<EtatAbstrait, void (*)(EtatAbstrait *)> const relu(
            CreeEtatDepuisXml(*contextePerso, etat->DonneXml()), [](EtatAbstrait *e) {
                if (e)
                    e->Libere();
            });
        ASSERT_NE(relu, nullptr);
        EXPECT_EQ(relu->DonneTitre(*contextePerso), etat->DonneTitre(*contextePerso));
        EXPECT_TRUE(relu->EstMemeEntree(etat));
    }

    // Back: the page of "house" again.
    EtatAbstrait *const precedent = historique.Navigue(-1, true);
    ASSERT_NE(precedent, nullptr);
    retablis(precedent);
    ASSERT_TRUE(attendsTexte(QStringLiteral("dwelling")));
    EXPECT_EQ(definitions->DonneMotResultat()->ChaineMot(), UniChaine(u"house"));
    // At the place it was read, once the page has laid itself out again.
    Evalue(principal, QStringLiteral("document.body.style.minHeight = '4000px'; 'ok'"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return Evalue(principal, QStringLiteral("String(window.scrollY)")).toInt() > 0; }, 10000))
        << Evalue(principal, QStringLiteral("String(window.scrollY)")).toStdString();

    // The French entry of "maison", with its English translations.
    std::unique_ptr<InterfaceRovavo_MotResultat> const maison =
        MotDuLexique(*contextePerso, u"maison", eLangue::Francais);
    ASSERT_NE(maison, nullptr);
    consulte(maison.get(), true);
    ASSERT_TRUE(attendsTexte(QStringLiteral("house"))) << texteDeLaPage().left(600).toStdString();
    EXPECT_TRUE(texteDeLaPage().contains(QStringLiteral("maison")));
}

// The page works as the dictionaries window will show them, on a real works
// set: the synonyms of "maison", a synonym clicked in the page and its
// definitions in the pane beside it, the "more" levels of "dog" loaded in
// place; the tables of "laver" and their pronominal switch; the quotations of
// "fichier" and their list of sources opened from the page.
TEST_F(VueOuvrageHtml, PagesDesOuvragesParLesControleurs)
{
    CtrlOuvragesDictionnaires ensemble(contextePerso, fenetre, nullptr, nullptr);
    fenetre->relaie = true;
    // The works answer their own links here.
    fenetre->actionsTraitees.clear();
    struct Oublie {
        ~Oublie()
        {
            fenetre->relaie = false;
            fenetre->actionsTraitees = {kActionSynonyme};
            vue->AssocieCtrl(neutre);
        }
    } const oublie;
    DAfficheurHtmlAbstraitPourQuorvel *const principal = vue->DonneAfficheurPrincipal();
    auto texteDeLaPage = [&] { return Evalue(principal, QStringLiteral("document.body ? document.body.innerText : ''")); };
    auto attendsTexte = [&](QString const &texte) {
        return QTest::qWaitFor([&] { return texteDeLaPage().contains(texte); }, 30000);
    };
    auto consulte = [&](char16_t const *texte, eLangue langue, int ouvrage) {
        std::unique_ptr<InterfaceRovavo_MotResultat> const mot = MotDuLexique(*contextePerso, texte, langue);
        if (!mot)
            return false;
        ensemble.ChoisisOuvrage(ouvrage);
        ensemble.PrendsMot(mot.get(), UniChaine(), InterfaceRovavo_OptionRecherche(), true);
        ensemble.DonneOuvrageCourant()->RafraichisSiNecessaire();
        return ensemble.DonneTypeOuvrageCourant() == ouvrage;
    };

    // Synonyms: sense groups, each synonym a link.
    ASSERT_TRUE(consulte(u"maison", eLangue::Francais, QorvDefs::kDicoSynonymes));
    ASSERT_TRUE(attendsTexte(QStringLiteral("demeure"))) << texteDeLaPage().left(600).toStdString();
    ASSERT_EQ(Evalue(principal, QStringLiteral(
                  "(function(){var l=[].slice.call(document.querySelectorAll('a.syn')).filter(function(a)"
                  "{return a.textContent.trim()==='demeure';}); if(!l.length) return 'non'; l[0].click(); return 'ok';})()")),
              QStringLiteral("ok"));
    CtrlDefinitionsLocutions *const volet = ensemble.DonneDefinitionsSynonymes();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return volet->DonneMotResultat() && volet->DonneMotResultat()->ChaineMot() == UniChaine(u"demeure"); },
        30000))
        << fenetre->liens.join(QLatin1Char('\n')).toStdString();
    DAfficheurHtmlAbstraitPourQuorvel *const secondaire = vue->DonneAfficheurSecondaire();
    ASSERT_NE(secondaire, nullptr);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return Evalue(secondaire, QStringLiteral("document.body ? document.body.innerText : ''")).contains(
                  QStringLiteral("demeure")); },
        30000));

    // The "more" levels under a synonym, asked by the page's script and
    // answered into it.
    ASSERT_TRUE(consulte(u"dog", eLangue::Anglais, QorvDefs::kDicoSynonymes));
    ASSERT_TRUE(attendsTexte(QStringLiteral("canine"))) << texteDeLaPage().left(600).toStdString();
    ASSERT_EQ(Evalue(principal, QStringLiteral("String(QuorvelSynonymes.demandeSousSyns(2))")), QStringLiteral("true"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return Evalue(principal, QStringLiteral("[].slice.call(document.querySelectorAll('.sous_syns'))"
                                                    ".map(function(s){return s.textContent;}).join(' ')"))
                .contains(QStringLiteral("carnivore"));
        },
        30000))
        << fenetre->liens.join(QLatin1Char('\n')).toStdString();

    // Conjugation: the tables, then the page's pronominal switch.
    ASSERT_TRUE(consulte(u"laver", eLangue::Francais, QorvDefs::kDicoConjugaison));
    ASSERT_TRUE(attendsTexte(QStringLiteral("lavons"))) << texteDeLaPage().left(600).toStdString();
    ASSERT_EQ(Evalue(principal, QStringLiteral(
                  "(function(){var a=document.querySelector('span.pronominal a'); if(!a) return 'non'; a.click(); return 'ok';})()")),
              QStringLiteral("ok"));
    // The pronominal tables: the reflexive pronoun before each form.
    EXPECT_TRUE(attendsTexte(QStringLiteral("nous nous"))) << texteDeLaPage().left(600).toStdString();
    EXPECT_TRUE(texteDeLaPage().contains(QStringLiteral("se laver")));

    // Quotations, and the list of their sources opened from the page.
    ASSERT_TRUE(consulte(u"fichier", eLangue::Francais, QorvDefs::kDicoCitations));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Evalue(principal, QStringLiteral("String(document.querySelectorAll('blockquote').length)")).toInt() > 0; },
        30000))
        << texteDeLaPage().left(600).toStdString();
    ouverts.clear();
    ASSERT_EQ(Evalue(principal, QStringLiteral(
                  "(function(){var a=document.querySelector('a.sources'); if(!a) return 'non'; a.click(); return 'ok';})()")),
              QStringLiteral("ok"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ouverts.isEmpty(); }, 30000))
        << fenetre->liens.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(ouverts.front().contains(QStringLiteral("Combi/FR/Sources/index.html"))) << ouverts.front().toStdString();
}
