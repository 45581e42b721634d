// The synonyms, antonyms, conjugation, citations, history and family works on
// the staged modules: the pages of real words, their counts and titles, the
// pages' links and switches followed through the controllers' own actions,
// the states each work makes saved as XML and shown again, and the works in
// their places in the dictionaries works set.

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QJSEngine>
#include <QStringList>
#include <gtest/gtest.h>

#include "Quorvel/dictionaries/CtrlCitations.h"
#include "Quorvel/dictionaries/CtrlConjugaison.h"
#include "Quorvel/dictionaries/CtrlDictionnaires.h"
#include "Quorvel/dictionaries/CtrlFamille.h"
#include "Quorvel/dictionaries/CtrlHistorique.h"
#include "Quorvel/dictionaries/EtatAbstrait.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libcorekit/settings/ParametresLien.h"
#include "libparlance/articles/XMLGenerateurOuvrage.h"
#include "libparlance/articles/XMLGenerateurSynonymes.h"
#include "libparlance/constants/ClesAffichageArticles.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/constants/ParametresPage.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/engine/EmplacementFichiers.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/text/GestionnaireRechercheDico.h"

namespace {

// States are given back through their own Libere() and not with delete, so a plain unique_ptr
// would end them the wrong way. Wrapping a new state in EtatPage at once means that a failing
// ASSERT, which returns from the test early, still releases it.
struct LibereEtat {
    void operator()(EtatAbstrait *e) const
    {
        if (e)
            e->Libere();
    }
};
using EtatPage = std::unique_ptr<EtatAbstrait, LibereEtat>;

// The word result of the dictionary form of that text and category, as the
// library controller hands it over.
std::unique_ptr<InterfaceRovavo_MotResultat> MotDeLexique(ContextePerso &contexte, char16_t const *texte, eLangue langue,
                                                          char const *categ = "")
{
    // The interface lives for this call alone, while the word result it makes is handed to the
    // caller and used long after. The callers therefore count on a result that can stand without
    // the interface that created it.
    std::unique_ptr<InterfaceRovavoImpl> const interface(InterfaceRovavoImpl::CreeInstance(contexte));
    rdico::InterfaceRechercheDico::TableOptions options;
    options[rdico::NePasInclureFormesSpeciales] = 1;
    rdico::GestionnaireRechercheDico::ListeFormes trouvees;
    contexte.DonneGestionnaireRechercheDico().Cherche(nbk::ChaineN(texte), options, trouvees, langue);
    for (auto const &f : trouvees) {
        // The search may bring back more forms than the one asked for, so a candidate is kept only
        // when its text equals the request exactly and its language is the one asked for. Null
        // entries in the list are passed over too.
        if (!f || f->DonneChaine() != nbk::ChaineN(texte) || f->Langue() != langue)
            continue;
        std::unique_ptr<InterfaceRovavo_MotResultat> mot(interface->CreeMotResultatPourForme(f, 0, nbk::ChaineN(texte)));
        // A result without an encoded fragment is refused, because the tests put that fragment
        // into links and compare it with saved states. An empty categ accepts any category;
        // otherwise the UTF-8 category text must match whole, as "nom" does for maison. The first
        // form that meets all the conditions wins, in the order of the search.
        if (mot && !mot->DonneFragmentEncoday(false).EstVide() &&
            (*categ == 0 || std::string(mot->ChaineCateg().DonneUTF8().get()) == categ))
            return mot;
    }
    // No match gives null and raises no error here. It is up to the callers to check it with
    // ASSERT_NE before they use the word.
    return nullptr;
}

// The window the works hand their pages to: it notes what reaches it and keeps
// the scripts it is asked to run.
class FenetrePages : public IFenOuvrages {
public:
    explicit FenetrePages(ContextePerso *contexte) : contexte(contexte) {}
    ContextePerso const *DonneContextePerso() const override { return contexte; }
    ContextePerso *DonneContextePerso() override { return contexte; }
    // The journal is an ordered list, and several tests compare it whole with a one-entry list. A
    // controller that announced its page twice, or prepared when it should only show, would fail
    // there.
    void PrepareNouvelleRequete(CtrlDictionnaires *) override { journal << QStringLiteral("Prepare"); }
    void AfficheOuvrage(CtrlDictionnaires *) override { journal << QStringLiteral("Affiche"); }
    void RetablisEtat(CtrlDictionnaires *, EtatAbstrait const *) override { journal << QStringLiteral("Retablis"); }
    // The window's scroll position enters a state here. A test sets defilement, asks for a state,
    // and expects the same number back after the XML round trip, 300 for the synonyms page and 50
    // for the citations.
    void MemoriseEtat(CtrlDictionnaires *, EtatAbstrait *etat) override { etat->Defilement = defilement; }
    // The script is stored as text and not run, so a test can check when it arrives as well as
    // what it contains, and then evaluate it in a JavaScript engine of its own.
    void ExecuteJavaScript(CtrlDictionnaires *, UniChaine const &script) override { scripts << QString(script); }
    bool TraiteLienInterne(CtrlDictionnaires *, TypeAction, ParametresLien const &, ObjetMonoplateforme *) override
    {
        return false;
    }

    // Borrowed from the fixture, which takes it from the shared engine. The window never frees it.
    ContextePerso *contexte;
    QStringList journal;
    QStringList scripts;
    int defilement = 0;
};

// Builds the parameters of a link directly, without going through a query string. Values are
// therefore taken as they are, with no percent decoding, which lets a test hand over something
// like "%%zz" unchanged.
ParametresLien Lien(std::initializer_list<std::pair<char const *, std::string>> paires)
{
    ParametresLien p;
    for (auto const &[cle, valeur] : paires)
        p[cle] = valeur;
    return p;
}

std::string U8(UniChaine const &u)
{
    // The call is unqualified on purpose of lookup: to_string is found through the argument's own
    // type, since std::to_string has no overload for it.
    return to_string(u);
}

// A state saved as XML and made again from that text, as the history does.
EtatPage AllerRetour(ContextePerso &contexte, EtatAbstrait const &etat)
{
    // The class of the new state is decided while the XML is read, which is why callers follow
    // this with a dynamic_cast to the state they expect. The result shares nothing with the
    // original, and the caller owns it.
    return EtatPage(CreeEtatDepuisXml(contexte, etat.DonneXml()));
}

// Every test gets a new window on the engine's context. The preferences are a single shared
// instance, so the fixture records whether it had to create it and releases it only in that case;
// an instance that was already there is left for its other users.
class OuvragesPages : public ::testing::Test {
protected:
    void SetUp() override
    {
        contexte = soutien_quorvel::MoteurCorrecteur::Contexte();
        // A fatal failure here keeps the test body from running, but TearDown is still called.
        // Since creee is still false at that point, TearDown then releases nothing.
        ASSERT_NE(contexte, nullptr);
        fenetre = std::make_unique<FenetrePages>(contexte);
        // The flag has to be read before Cree is called. Afterwards an instance would exist in
        // both cases, and TearDown could not tell whether it is the one to release it.
        creee = PrefsQt::InstanceSiExiste() == nullptr;
        prefs = creee ? PrefsQt::Cree(contexte) : PrefsQt::InstanceSiExiste();
    }
    void TearDown() override
    {
        if (creee)
            PrefsQt::LibereInstance();
    }
    // Each call makes a new result that belongs to the caller. Controllers are given the bare
    // pointer, so the tests keep the unique_ptr alive for as long as the controller works on that
    // word.
    std::unique_ptr<InterfaceRovavo_MotResultat> Mot(char16_t const *texte, eLangue langue, char const *categ = "")
    {
        return MotDeLexique(*contexte, texte, langue, categ);
    }

    ContextePerso *contexte = nullptr;
    std::unique_ptr<FenetrePages> fenetre;
    PrefsQt *prefs = nullptr;
    bool creee = false;
};

// ---- Synonyms and antonyms ----

TEST_F(OuvragesPages, LesSynonymesDeMaisonEtDeHouse)
{
    // An empty synonyme means that no particular synonym is looked for. The house case uses this:
    // its page must hold synonym links and a positive count, but no named word is required.
    struct Cas {
        char16_t const *mot;
        eLangue langue;
        char const *categ;
        char const *synonyme; // a synonym the page lists
    };
    for (Cas const c : {Cas{u"maison", eLangue::Francais, "nom", "demeure"}, Cas{u"big", eLangue::Anglais, "adj", "large"},
                        Cas{u"house", eLangue::Anglais, "nom", ""}}) {
        SCOPED_TRACE(U8(UniChaine(c.mot)));
        std::unique_ptr<InterfaceRovavo_MotResultat> const mot = Mot(c.mot, c.langue, c.categ);
        ASSERT_NE(mot, nullptr);
        // One window serves all the turns of the loop, so the journal is emptied before each word.
        // Without this the second word would find the "Prepare" and "Affiche" of the first and the
        // exact comparison below would fail.
        fenetre->journal.clear();
        CtrlSynonymes ctrl(fenetre.get());
        ctrl.PrendsMot(mot.get(), UniChaine());
        EXPECT_EQ(fenetre->journal, QStringList{QStringLiteral("Prepare")});
        ASSERT_NE(ctrl.DonneGenerateur(), nullptr);
        // PrendsMot leaves the page marked as out of date. The first call builds it, tells the
        // window and returns true; the second finds the mark cleared and returns false without
        // building again.
        EXPECT_TRUE(ctrl.RafraichisSiNecessaire());
        EXPECT_FALSE(ctrl.RafraichisSiNecessaire());
        EXPECT_EQ(fenetre->journal.last(), QStringLiteral("Affiche"));
        std::string const page = U8(ctrl.DonneDonneesEtat());
        // Sense groups, each synonym a link of its own.
        EXPECT_NE(page.find("<syn "), std::string::npos) << page.substr(0, 2000);
        if (*c.synonyme) {
            // The word is searched together with the > and < around it, so it must be the whole
            // text of an element. ">demeure<" is not satisfied by a longer word such as "demeurer"
            // or by the word inside an attribute.
            EXPECT_NE(page.find(std::string(">") + c.synonyme + "<"), std::string::npos) << page.substr(0, 3000);
        }
        // The count the works list reads is the number shown with default
        // options.
        auto *const propre = dynamic_cast<XMLGenerateurSynonymesImpl *>(ctrl.DonneGenerateur());
        ASSERT_NE(propre, nullptr);
        EXPECT_GT(ctrl.DonneNoSelection(), 0);
        EXPECT_EQ(ctrl.DonneNoSelection(), propre->DonneNbElementQuOnAffiche());
        EXPECT_TRUE(ctrl.ASelection());
        EXPECT_FALSE(ctrl.DonneTitrePage(UniChaine(), true).EstVide());
        EXPECT_EQ(ctrl.DonneContenuTexte(), ctrl.DonneDonneesEtat());
    }
}

TEST_F(OuvragesPages, LeCompteResteCeluiDesOptionsParDefautEtLesAntonymesMontrentTout)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> const big = Mot(u"big", eLangue::Anglais, "adj");
    ASSERT_NE(big, nullptr);
    CtrlSynonymes synonymes(fenetre.get());
    synonymes.PrendsMot(big.get(), UniChaine());
    // Read right after PrendsMot, before any refresh, so the count does not depend on the page
    // having been built. It is the reference for the comparison made after the options have
    // changed.
    int const parDefaut = synonymes.DonneNoSelection();
    ASSERT_GT(parDefaut, 0);
    // The user's options hide the weak and neutral synonyms: the page
    // follows them, the count does not, not even after a recount.
    OptionsAffichageSynonymes fortes;
    fortes[kOptionAffichageSynsIntensite] = kOptionAffichageSynsIntensiteForte;
    synonymes.MetsOptionsAffichageSynonymes(fortes, true);
    auto *const filtre = dynamic_cast<XMLGenerateurSynonymesImpl *>(synonymes.DonneGenerateur());
    ASSERT_NE(filtre, nullptr);
    EXPECT_EQ(filtre->DonneIntensite(), XMLGenerateurSynonymesImpl::Syn::kForte);
    // Nothing would be rebuilt without this mark if the options alone had not raised it. Forcing a
    // full refresh gives the controller every chance to recount, and the count must still equal
    // parDefaut.
    synonymes.MarqueARafraichir();
    EXPECT_TRUE(synonymes.RafraichisSiNecessaire());
    EXPECT_EQ(synonymes.DonneNoSelection(), parDefaut);

    // The antonyms page always shows every intensity and every mark, whatever
    // the options the window sets.
    CtrlAntonymes antonymes(fenetre.get());
    // Here the options are set before the word, the reverse of the synonyms above, so they are
    // already known when the generator is asked for. That it still reports kToute for the
    // intensity shows that the antonyms work replaces the option and does not merely miss it.
    antonymes.MetsOptionsAffichageSynonymes(fortes, false);
    antonymes.PrendsMot(big.get(), UniChaine());
    auto *const tout = dynamic_cast<XMLGenerateurSynonymesImpl *>(antonymes.DonneGenerateur());
    ASSERT_NE(tout, nullptr);
    EXPECT_TRUE(tout->EstAntonymes());
    EXPECT_EQ(tout->DonneIntensite(), XMLGenerateurSynonymesImpl::Syn::kToute);
    EXPECT_EQ(tout->DonneOption(kOptionAffichageSynsMarque), kOptionAffichageSynsMarqueToute);
    EXPECT_TRUE(antonymes.RafraichisSiNecessaire());
    EXPECT_NE(U8(antonymes.DonneDonneesEtat()).find(">little<"), std::string::npos);
    EXPECT_GT(antonymes.DonneNoSelection(), 0);
    EXPECT_EQ(antonymes.DonneTypeOuvrage(), QorvDefs::kDicoAntonymes);
    EXPECT_EQ(synonymes.DonneInfoResume(), 80);
    EXPECT_EQ(antonymes.DonneInfoResume(), 0);
}

TEST_F(OuvragesPages, UnSynonymeCliqueMontreSesDefinitionsDansLePanneau)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> const maison = Mot(u"maison", eLangue::Francais, "nom");
    std::unique_ptr<InterfaceRovavo_MotResultat> const demeure = Mot(u"demeure", eLangue::Francais, "nom");
    ASSERT_NE(maison, nullptr);
    ASSERT_NE(demeure, nullptr);
    // Declared before the controller that receives its address. Locals are destroyed in reverse
    // order, so the controller goes first and its pointer to this pane stays valid for its whole
    // life.
    CtrlDefinitionsLocutions definitions(fenetre.get(), 17);
    definitions.MetsAuxiliaire(1);
    CtrlSynonymes ctrl(fenetre.get(), &definitions);
    ctrl.PrendsMot(maison.get(), UniChaine());
    ctrl.RafraichisSiNecessaire();
    // The page's link of the synonym, as its sheet writes it.
    std::string const page = U8(ctrl.DonneDonneesEtat());
    ASSERT_NE(page.find(U8(demeure->DonneClePrimaire(kClePrimaireMot))), std::string::npos);
    UniChaine const fragment = demeure->DonneFragmentEncoday(false);
    // One link has three effects checked below: the synonym becomes the controller's selection,
    // the pane receives its definitions, and "multimot" sets the multi-word flag. The values used
    // in this test show how that flag is read: "vrai" turns it on, while "faux" and "x" leave it
    // off.
    EXPECT_TRUE(ctrl.ExecuterActionQorvdico(kActionSynonyme, Lien({{"fragment", U8(fragment)}, {"multimot", "faux"}})));
    ASSERT_NE(ctrl.DonneMotResultatSelectionne(), nullptr);
    EXPECT_EQ(ctrl.DonneMotResultatSelectionne()->ChaineMot(), UniChaine(u"demeure"));
    EXPECT_FALSE(ctrl.EstMultiMot());
    ASSERT_NE(definitions.DonneMotResultat(), nullptr);
    EXPECT_EQ(definitions.DonneMotResultat()->ChaineMot(), UniChaine(u"demeure"));
    EXPECT_FALSE(definitions.DonneDonneesEtat().EstVide());
    EXPECT_GT(definitions.DonneNbDefinitions(), 0);

    // A fragment that names no word: no synonym, the headword's definitions.
    EXPECT_TRUE(ctrl.ExecuterActionQorvdico(kActionContenuConnexe, Lien({{"leFragment", "%%zz"}, {"multimot", "x"}})));
    EXPECT_EQ(ctrl.DonneMotResultatSelectionne(), nullptr);
    EXPECT_FALSE(ctrl.EstMultiMot());
    ASSERT_NE(definitions.DonneMotResultat(), nullptr);
    EXPECT_EQ(definitions.DonneMotResultat()->ChaineMot(), UniChaine(u"maison"));
    EXPECT_TRUE(ctrl.ExecuterActionQorvdico(kActionSynonyme, Lien({{"multimot", "vrai"}})));
    EXPECT_TRUE(ctrl.EstMultiMot());

    // The state keeps the pane's word and the synonym's fragment, and comes
    // back from its XML.
    ctrl.ExecuterActionQorvdico(kActionSynonyme, Lien({{"fragment", U8(fragment)}}));
    fenetre->defilement = 300;
    EtatPage const etat(ctrl.CreeEtat());
    auto const *const syn = dynamic_cast<EtatSynonymes const *>(etat.get());
    ASSERT_NE(syn, nullptr);
    // The positions in Chaines have fixed roles that the XML and the restoring code share: 0 is
    // the word shown in the pane, 1 the text to highlight (filled by "surligner" in the test of
    // the links) and 2 the fragment of the chosen synonym.
    EXPECT_EQ(syn->Chaines[0], UniChaine(u"demeure"));
    EXPECT_EQ(syn->Chaines[2], fragment);
    EXPECT_EQ(syn->NoMotSelection, demeure->NoMot());
    // The type is written by hand because the state was asked of the controller directly. It must
    // be there before the state is saved, since the reader picks the state's class from this
    // number.
    etat->TypeDictionnaire = QorvDefs::kDicoSynonymes;
    EtatPage const relu = AllerRetour(*contexte, *etat);
    auto const *const relueSyn = dynamic_cast<EtatSynonymes const *>(relu.get());
    ASSERT_NE(relueSyn, nullptr);
    EXPECT_EQ(relueSyn->Chaines, syn->Chaines);
    EXPECT_EQ(relueSyn->NoMotSelection, syn->NoMotSelection);
    EXPECT_EQ(relueSyn->Defilement, 300);
    // Shown again in a new controller: the same page.
    CtrlSynonymes autre(fenetre.get());
    // The headword comes first and the state second. The state brings back the chosen synonym on
    // top of a word that is already in place; it is the refresh after both that builds the page
    // compared with the first controller's.
    autre.PrendsMot(maison.get(), UniChaine());
    autre.RetablisEtat(relu.get());
    EXPECT_EQ(autre.DonneFragmentSynonyme(), fragment);
    EXPECT_TRUE(autre.RafraichisSiNecessaire());
    EXPECT_EQ(autre.DonneDonneesEtat(), ctrl.DonneDonneesEtat());
}

TEST_F(OuvragesPages, LesSousNiveauxDeLaPageArriventParUnLitteralApresLAction)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> const dog = Mot(u"dog", eLangue::Anglais, "nom");
    ASSERT_NE(dog, nullptr);
    // Held by a unique_ptr and not as a plain local, so that the test can destroy it at a chosen
    // moment, between an action and the event loop that would run its deferred block.
    auto ctrl = std::make_unique<CtrlSynonymes>(fenetre.get());
    ctrl->PrendsMot(dog.get(), UniChaine());
    ctrl->RafraichisSiNecessaire();
    std::string const page = U8(ctrl->DonneDonneesEtat());
    // The page's "more" placeholders: the synonyms with words under them.
    std::regex const balise(R"re(<syn [^>]*>)re");
    // Reads one attribute of a tag, or gives an empty string when it is absent or empty. The space
    // put before the name keeps it from matching the end of a longer one. On <syn id="12"
    // idSensSyn="3">, asking for "id" gives 12 and asking for "idSensSyn" gives 3.
    auto const attribut = [](std::string const &b, char const *nom) {
        std::smatch m;
        return std::regex_search(b, m, std::regex(std::string(" ") + nom + R"re(="([^"]*)")re")) ? m[1].str()
                                                                                                 : std::string();
    };
    std::string json;
    int dernier = 0;
    for (auto it = std::sregex_iterator(page.begin(), page.end(), balise); it != std::sregex_iterator(); ++it) {
        std::string const b = it->str();
        std::string const id = attribut(b, "id");
        if (id.empty())
            continue;
        // The highest id on the page goes into the request as the last one in use, whatever the
        // order of the tags. With ids 4, 12 and 9 the request says "syn_ident_12".
        dernier = std::max(dernier, std::stoi(id));
        std::string const compte = attribut(b, "compte_voir_aussi");
        std::string const sens = attribut(b, "idSensSyn");
        // Only synonyms with a non-zero count and a non-zero sense are asked for. A tag with id
        // 12, sense 3 and count 2 adds {"idSensSyn":3,"idSyn":"sous_syn_12"}; the comma is put
        // before every entry but the first. The sense is written without quotes, as a JSON number.
        if (!compte.empty() && compte != "0" && !sens.empty() && sens != "0")
            json += std::string(json.empty() ? "" : ",") + "{\"idSensSyn\":" + sens + ",\"idSyn\":\"sous_syn_" + id + "\"}";
    }
    // Whether the page has sub-levels depends on the installed thesaurus data and not on the code
    // under test. The macro returns from the test, so nothing below runs with an empty request.
    if (json.empty())
        GTEST_SKIP() << "the staged thesaurus gives this page no sub-level";
    ParametresLien const demande = Lien({{"action", "miseAJourDynamique"},
                                         {"nomAction", "actionVoirAussiSousSyns"},
                                         {"dernierIdSyn", "syn_ident_" + std::to_string(dernier)},
                                         {"elemAffichable", "2"},
                                         {"json", "[" + json + "]"}});
    // The answer's pieces are rendered by the display sheets, as the program
    // points the engine at them.
    char const *const stage = std::getenv("QUORVEL_STAGE_DIR");
    // Must be fatal: the next statement builds a std::string from this pointer, which is undefined
    // for null.
    ASSERT_NE(stage, nullptr);
    EmplacementFichiers::MetsRepAffichageDictionnaires(
        UniChemin(UniChaine(std::string(stage) + "/Ling/AffichageDictionnaires", UniChaine::kCodageUTF8)));
    // The result is kept and checked later so that the display folder, a setting shared by the
    // whole process, is put back first. It can be put back this early because the answer is
    // rendered during the action; what is left for later is only the handing over of the script.
    bool const traite = ctrl->ExecuterActionQorvdico(kActionJavaScriptMajDynamique, demande);
    EmplacementFichiers::MetsRepAffichageDictionnaires(UniChemin());
    EXPECT_TRUE(traite);
    // Run later, never inside the action.
    EXPECT_TRUE(fenetre->scripts.isEmpty());
    // The controller queued its block on the event loop. Nothing reaches the window until the loop
    // turns, so this call is what makes the script appear, and the empty list checked just before
    // shows that the action did not send it directly.
    QCoreApplication::processEvents();
    // Fatal, because front() on an empty list is undefined.
    ASSERT_EQ(fenetre->scripts.size(), 1);
    QString const script = fenetre->scripts.front();
    ASSERT_TRUE(script.startsWith(QStringLiteral("QuorvelSynonymes.recoisSousSyns(\"")));
    // What the page's script receives is the engine's answer exactly, double
    // quotes and all: the literal holds it as data.
    QJSEngine js;
    // A stand for the page's own object: same name and same function, but it merely stores its
    // argument. Evaluating the script then shows exactly what the page would receive once the
    // string literal has been unescaped.
    js.evaluate(QStringLiteral("var recu = null; var QuorvelSynonymes = { recoisSousSyns: function (t) { recu = t; } };"));
    QJSValue const r = js.evaluate(script);
    ASSERT_FALSE(r.isError()) << r.toString().toStdString();
    QString const recu = js.globalObject().property(QStringLiteral("recu")).toString();
    // An answer without double quotes would prove nothing about the escaping. This check makes
    // sure that the difficult character is really in the text, and the JSON.parse below shows that
    // the text came through whole.
    EXPECT_TRUE(recu.contains(QLatin1Char('"')));
    QJSValue const lu = js.evaluate(QStringLiteral("JSON.parse(recu).nomAction"));
    EXPECT_EQ(lu.toString(), QStringLiteral("chargeSousNiveauSyn"));
    // A request that cannot be answered sends nothing; a controller gone
    // before its block runs is not reached.
    fenetre->scripts.clear();
    EXPECT_TRUE(ctrl->ExecuterActionQorvdico(kActionJavaScriptMajDynamique, Lien({{"json", "not json"}})));
    // Both requests return true, so true means that the action was taken up and not that a script
    // will follow. The controller is destroyed after the second one and before the loop turns: a
    // block that still used its bare pointer would then run on a dead object.
    EXPECT_TRUE(ctrl->ExecuterActionQorvdico(kActionJavaScriptMajDynamique, demande));
    ctrl.reset();
    QCoreApplication::processEvents();
    EXPECT_TRUE(fenetre->scripts.isEmpty());
}

TEST_F(OuvragesPages, LesLiensVersLesSynonymesEtLesAntonymes)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> const maison = Mot(u"maison", eLangue::Francais, "nom");
    ASSERT_NE(maison, nullptr);
    CtrlSynonymes synonymes(fenetre.get());
    // "mot" and "langue": the search language only, the entry empty.
    EtatPage const parMot(synonymes.CreeEtatPourLien(Lien({{"mot", "  house "}, {"langue", "en"}})));
    EXPECT_EQ(parMot->TypeDictionnaire, QorvDefs::kDicoSynonymes);
    EXPECT_EQ(parMot->ChaineCourante, UniChaine(u"house"));
    EXPECT_EQ(parMot->OptionRecherche.Langue, eLangue::Anglais);
    EXPECT_TRUE(parMot->FragmentEncoday.EstVide());
    EXPECT_TRUE(parMot->IdFlexion.EstVide());
    // A fragment names the word; "surligner" goes with it.
    UniChaine const fragment = maison->DonneFragmentEncoday(false);
    EtatPage const parFragment(
        synonymes.CreeEtatPourLien(Lien({{"fragment", U8(fragment)}, {"surligner", "logis"}})));
    EXPECT_EQ(parFragment->ChaineCourante, UniChaine(u"maison"));
    EXPECT_EQ(static_cast<EtatOuvrageHTML const &>(*parFragment).Chaines[1], UniChaine(u"logis"));
    // Without either, the work's own word; without a word, the type alone.
    EtatPage const sansRien(synonymes.CreeEtatPourLien(ParametresLien()));
    EXPECT_EQ(sansRien->TypeDictionnaire, QorvDefs::kDicoSynonymes);
    EXPECT_TRUE(sansRien->ChaineCourante.EstVide());

    CtrlAntonymes antonymes(fenetre.get());
    // The antonyms work accepts nothing but a fragment that names a word. A "mot" alone, enough
    // for the synonyms, is refused here like an empty or unreadable fragment. Refusal is not a
    // null pointer: the state has the right class and type 0, so callers have to look at the type.
    for (ParametresLien const &mauvais :
         {ParametresLien(), Lien({{"mot", "maison"}}), Lien({{"fragment", "%%zz"}}), Lien({{"fragment", ""}})}) {
        EtatPage const etat(antonymes.CreeEtatPourLien(mauvais));
        EXPECT_EQ(etat->TypeDictionnaire, 0);
        EXPECT_NE(dynamic_cast<EtatAntonymes const *>(etat.get()), nullptr);
    }
    EtatPage const bon(antonymes.CreeEtatPourLien(Lien({{"fragment", U8(fragment)}})));
    EXPECT_EQ(bon->TypeDictionnaire, QorvDefs::kDicoAntonymes);
    EXPECT_EQ(bon->FragmentEncoday, fragment);
}

TEST_F(OuvragesPages, SansVedetteNiGenerateur)
{
    CtrlSynonymes ctrl(fenetre.get());
    // Taking a null word is a normal case: there is no generator and the count is 0, yet the
    // refresh still returns true because it replaces the page with an empty one. The conjugation
    // work answers false in the same situation.
    ctrl.PrendsMot(nullptr, UniChaine());
    EXPECT_EQ(ctrl.DonneGenerateur(), nullptr);
    EXPECT_EQ(ctrl.DonneNoSelection(), 0);
    EXPECT_TRUE(ctrl.RafraichisSiNecessaire());
    EXPECT_TRUE(ctrl.DonneDonneesEtat().EstVide());
    EXPECT_TRUE(ctrl.DonneContenuTexte().EstVide());
    int index = -1;
    std::vector<UniChaine> formes;
    ctrl.IdentifieMotCourantDansContexte(index, formes);
    EXPECT_TRUE(formes.empty());
    // A controller alone (no window): no lexical interface, nothing to show.
    CtrlAntonymes seul;
    seul.PrendsMot(nullptr, UniChaine());
    EXPECT_TRUE(seul.RafraichisSiNecessaire());
    EXPECT_TRUE(seul.DonneNomOuvrage(-1).EstVide());
}

// ---- Conjugation ----

TEST_F(OuvragesPages, LesTablesDeMangerEtDeWalk)
{
    struct Cas {
        char16_t const *mot;
        eLangue langue;
        char const *forme; // a form of the tables
    };
    for (Cas const c : {Cas{u"manger", eLangue::Francais, "mangeons"}, Cas{u"walk", eLangue::Anglais, "walked"}}) {
        SCOPED_TRACE(U8(UniChaine(c.mot)));
        std::unique_ptr<InterfaceRovavo_MotResultat> const verbe = Mot(c.mot, c.langue, "verbe");
        ASSERT_NE(verbe, nullptr);
        CtrlConjugaison ctrl(fenetre.get());
        ctrl.PrendsMot(verbe.get(), UniChaine());
        // The count is known as soon as the word is taken, before the tables are built by the
        // refresh. The same holds for maison below, where a count of 0 also makes ASelection
        // false.
        EXPECT_GT(ctrl.DonneNoSelection(), 0);
        EXPECT_TRUE(ctrl.RafraichisSiNecessaire());
        std::string const page = U8(ctrl.DonneDonneesEtat());
        EXPECT_NE(page.find(c.forme), std::string::npos) << page.substr(0, 2000);
        EXPECT_NE(page.find("conjugaisons_adaptatif"), std::string::npos);
        EXPECT_FALSE(ctrl.DonneTitrePage(UniChaine(), true).EstVide());
        EXPECT_TRUE(QString(ctrl.DonneListeFormesHtml(true)).startsWith(QStringLiteral("<b>")));
    }
    // A word that is no verb: no tables, and the page says so.
    std::unique_ptr<InterfaceRovavo_MotResultat> const maison = Mot(u"maison", eLangue::Francais, "nom");
    ASSERT_NE(maison, nullptr);
    CtrlConjugaison ctrl(fenetre.get());
    ctrl.PrendsMot(maison.get(), UniChaine());
    EXPECT_EQ(ctrl.DonneNoSelection(), 0);
    EXPECT_FALSE(ctrl.ASelection());
    ctrl.RafraichisSiNecessaire();
    EXPECT_EQ(U8(ctrl.DonneDonneesEtat()).find("<temps "), std::string::npos);
    // Without a word the refresh empties the page and shows nothing.
    ctrl.PrendsMot(nullptr, UniChaine());
    EXPECT_FALSE(ctrl.RafraichisSiNecessaire());
}

TEST_F(OuvragesPages, LesInterrupteursDeLaPageRefontLesTables)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> const laver = Mot(u"laver", eLangue::Francais, "verbe");
    std::unique_ptr<InterfaceRovavo_MotResultat> const monter = Mot(u"monter", eLangue::Francais, "verbe");
    ASSERT_NE(laver, nullptr);
    ASSERT_NE(monter, nullptr);
    CtrlConjugaison ctrl(fenetre.get());
    // The condensed choice is written to the preferences, which outlive this controller. The
    // starting value is kept so that the test can work from either setting and put it back later.
    bool const condenseAvant = ctrl.EstCondensay();
    ctrl.PrendsMot(laver.get(), UniChaine());
    ctrl.RafraichisSiNecessaire();
    std::string const simple = U8(ctrl.DonneDonneesEtat());
    // The page's own link of the pronominal form, followed as the view does.
    std::smatch m;
    ASSERT_TRUE(std::regex_search(simple, m, std::regex(R"re(<autre_forme>([^<]*)</autre_forme>)re")));
    EXPECT_EQ(m[1].str(), "se laver");
    // Emptied just before the action so that the single "Affiche" expected afterwards can come
    // only from it. The action rebuilds the tables and tells the window by itself; no call to
    // RafraichisSiNecessaire is needed.
    fenetre->journal.clear();
    ParametresLien const pronominal = InterpreterQueryString("action=pronominal&kOptionConjugaisonEstFormePronominale=1", true);
    EXPECT_EQ(TypeActionAvecParametres(pronominal), kActionPronominal);
    EXPECT_TRUE(ctrl.ExecuterActionQorvdico(kActionPronominal, pronominal));
    EXPECT_EQ(fenetre->journal, QStringList{QStringLiteral("Affiche")});
    EXPECT_NE(U8(ctrl.DonneDonneesEtat()).find("<infinitif>se laver</infinitif>"), std::string::npos);
    EXPECT_TRUE(QString(ctrl.DonneListeFormesHtml(true)).startsWith(QStringLiteral("<b>se laver")));

    // The auxiliary switch.
    ctrl.PrendsMot(monter.get(), UniChaine());
    ctrl.RafraichisSiNecessaire();
    std::string const avecAvoir = U8(ctrl.DonneDonneesEtat());
    // monter can be conjugated with avoir or être, so its tables have two versions to switch
    // between. The action type is taken from the link's own "action" value here, as for a link
    // followed in the page.
    ParametresLien const etre = InterpreterQueryString("action=auxiliaire&kOptionConjugaisonAuxiliaireCourant=2", true);
    EXPECT_TRUE(ctrl.ExecuterActionQorvdico(TypeActionAvecParametres(etre), etre));
    std::string const avecEtre = U8(ctrl.DonneDonneesEtat());
    EXPECT_NE(avecEtre, avecAvoir);
    EXPECT_NE(avecEtre.find("<aux>suis </aux>"), std::string::npos) << avecEtre.substr(0, 3000);

    // The condensed switch is written to the preferences, which a new
    // controller reads.
    ParametresLien const condense = InterpreterQueryString(
        std::string("action=condensay&kOptionConjugaisonEstCondensay=") + (condenseAvant ? "0" : "1"), true);
    // The link asks for the opposite of the present value, 0 if the tables were condensed and 1 if
    // not, so the switch has a visible effect whatever the preference was. The controller made on
    // the fly two lines down has no other source for the value than the preferences.
    EXPECT_TRUE(ctrl.ExecuterActionQorvdico(kActionCondensay, condense));
    EXPECT_EQ(ctrl.EstCondensay(), !condenseAvant);
    EXPECT_EQ(CtrlConjugaison(fenetre.get()).EstCondensay(), !condenseAvant);

    // A new headword keeps the phonetic and condensed choices and drops the
    // verb's own.
    ctrl.PrendsMot(laver.get(), UniChaine());
    // DonneValeur returns null for an option that is not set, which differs from an option set to
    // 0. That is why the tests check the pointer before they read through it.
    EXPECT_EQ(ctrl.DonneOptions().DonneValeur(kOptionConjugaisonEstFormePronominale), nullptr);
    EXPECT_EQ(ctrl.DonneOptions().DonneValeur(kOptionConjugaisonAuxiliaireCourant), nullptr);
    ASSERT_NE(ctrl.DonneOptions().DonneValeur(kOptionConjugaisonEstCondensay), nullptr);
    EXPECT_EQ(*ctrl.DonneOptions().DonneValeur(kOptionConjugaisonEstCondensay), condenseAvant ? 0u : 1u);
    ASSERT_NE(ctrl.DonneOptions().DonneValeur(kOptionConjugaisonAfficherPhonetique), nullptr);
    // Puts the preference back to its starting value. The link has no "action" part this time, as
    // the action is passed beside it.
    ctrl.ExecuterActionQorvdico(kActionCondensay, InterpreterQueryString(
        std::string("kOptionConjugaisonEstCondensay=") + (condenseAvant ? "1" : "0"), true));
    EXPECT_EQ(CtrlConjugaison(fenetre.get()).EstCondensay(), condenseAvant);

    // The phonetic switch lives in the preferences across controllers.
    bool const phonetique = ctrl.AffichePhonetique();
    // The return value is the new setting, not the old one. The switch is thrown twice in all,
    // which both tests the way back and leaves the preference as it was found.
    EXPECT_EQ(ctrl.BasculePhonetique(), !phonetique);
    EXPECT_EQ(CtrlConjugaison(fenetre.get()).AffichePhonetique(), !phonetique);
    ctrl.BasculePhonetique();
    EXPECT_EQ(CtrlConjugaison(fenetre.get()).AffichePhonetique(), phonetique);

    // Options that are no number leave their option out; garbage in
    // "parametresContenu" changes nothing and still rebuilds.
    EXPECT_TRUE(ctrl.ExecuterActionQorvdico(kActionPronominal, Lien({{"kOptionConjugaisonEstFormePronominale", "oui"}})));
    EXPECT_EQ(ctrl.DonneOptions().DonneValeur(kOptionConjugaisonEstFormePronominale), nullptr);
    // It is the presence of "parametresContenu" that makes this action succeed, not its content.
    // Unreadable text under that key gives true; a link without the key gives false.
    EXPECT_TRUE(ctrl.ExecuterActionQorvdico(kActionExecuterJavaScript, Lien({{"parametresContenu", "%%&=&=="}})));
    EXPECT_FALSE(ctrl.ExecuterActionQorvdico(kActionExecuterJavaScript, ParametresLien()));
    // The subject's gender, sent by the conjugation window: the agreement
    // option is taken and the tables made again.
    fenetre->journal.clear();
    EXPECT_TRUE(ctrl.ExecuterActionQorvdico(static_cast<TypeAction>(16),
                                            Lien({{"kOptionConjugaisonMasqueOptionAccordAvecEtre", "1"}})));
    ASSERT_NE(ctrl.DonneOptions().DonneValeur(kOptionConjugaisonMasqueOptionAccordAvecEtre), nullptr);
    EXPECT_EQ(*ctrl.DonneOptions().DonneValeur(kOptionConjugaisonMasqueOptionAccordAvecEtre), 1u);
    EXPECT_EQ(fenetre->journal, QStringList{QStringLiteral("Affiche")});
}

TEST_F(OuvragesPages, LesPronomsAbreges)
{
    struct Cas {
        char16_t const *texte;
        char16_t const *attendu;
    };
    // An abbreviation is developed only as a whole word, with a space, tab or no-break space as
    // its border, and the border is kept as it was: "nsa" and "ons" do not change. At the end of a
    // longer text it stays short, as in " ns" and the third word of "ns ns ns", while "ns" alone
    // becomes "nous".
    for (Cas const c : {Cas{u"", u""}, Cas{u"ns", u"nous"}, Cas{u"vs", u"vous"}, Cas{u"ns mangeons", u"nous mangeons"},
                        Cas{u"vs mangez", u"vous mangez"}, Cas{u"que ns mangions", u"que nous mangions"},
                        Cas{u"nsa mange", u"nsa mange"}, Cas{u"ns\u00A0allons", u"nous\u00A0allons"},
                        Cas{u"et\tvs\tvenez", u"et\tvous\tvenez"}, Cas{u"ns ns ns", u"nous nous ns"},
                        Cas{u" ns", u" ns"}, Cas{u"ons", u"ons"}}) {
        EXPECT_EQ(CtrlConjugaison::DeveloppePronomsAbreges(UniChaine(c.texte)), UniChaine(c.attendu))
            << U8(UniChaine(c.texte));
    }
    std::u16string long_;
    std::u16string attendu;
    // Each "ns " of three characters becomes "nous " of five, so 30,000 characters grow to 50,000.
    // One space both ends a pronoun and begins the next, and the text shifts by two at each
    // replacement; a search position that failed to follow would skip or repeat some. All are
    // developed here because a space follows the last one too.
    for (int i = 0; i < 10000; ++i) {
        long_ += u"ns ";
        attendu += u"nous ";
    }
    EXPECT_EQ(CtrlConjugaison::DeveloppePronomsAbreges(UniChaine(long_)), UniChaine(attendu));
    // A double-clicked form with its pronoun: the verb's text comes back full.
    CtrlConjugaison ctrl(fenetre.get());
    ctrl.MetsListeMots(nullptr, UniChaine(u"ns allons"), UniChaine(), 0);
    EXPECT_EQ(ctrl.DonnePremierMot(), UniChaine(u"nous allons"));
}

TEST_F(OuvragesPages, LesEtatsDeConjugaison)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> const laver = Mot(u"laver", eLangue::Francais, "verbe");
    ASSERT_NE(laver, nullptr);
    CtrlConjugaison ctrl(fenetre.get());
    ctrl.PrendsMot(laver.get(), UniChaine());
    ctrl.ExecuterActionQorvdico(kActionPronominal, Lien({{"kOptionConjugaisonEstFormePronominale", "1"}}));
    std::string const pronominale = U8(ctrl.DonneDonneesEtat());
    // The link names the verb and says nothing of the pronominal form. That the option is found in
    // the state afterwards shows that the state takes the controller's current options along.
    EtatPage const etat(ctrl.CreeEtatPourLien(Lien({{"fragment", U8(laver->DonneFragmentEncoday(false))}})));
    EXPECT_EQ(etat->TypeDictionnaire, QorvDefs::kDicoConjugaison);
    EXPECT_EQ(etat->ChaineMot, UniChaine(u"laver"));
    EtatPage const relu = AllerRetour(*contexte, *etat);
    auto const *const conj = dynamic_cast<EtatConjugaison const *>(relu.get());
    ASSERT_NE(conj, nullptr);
    ASSERT_NE(conj->Options.DonneValeur(kOptionConjugaisonEstFormePronominale), nullptr);
    EXPECT_TRUE(relu->EstEquivalent(etat.get()));
    // Shown again after another verb: the pronominal tables again.
    std::unique_ptr<InterfaceRovavo_MotResultat> const manger = Mot(u"manger", eLangue::Francais, "verbe");
    // Going through another verb and back drops the pronominal option, since PrendsMot does not
    // keep it. The pronominal page found at the end can therefore come only from the restored
    // state. The order matters as well: a word taken after RetablisEtat would drop the option
    // again.
    ctrl.PrendsMot(manger.get(), UniChaine());
    ctrl.PrendsMot(laver.get(), UniChaine());
    ctrl.RetablisEtat(relu.get());
    EXPECT_TRUE(ctrl.RafraichisSiNecessaire());
    EXPECT_EQ(U8(ctrl.DonneDonneesEtat()), pronominale);

    // The saved options, in ascending name order; equality by the options
    // that change the conjugation.
    EtatConjugaison a;
    a.TypeDictionnaire = QorvDefs::kDicoConjugaison;
    a.ChaineCourante = u"laver";
    // Set in the reverse of name order on purpose, so that the sorted text expected below cannot
    // be a mere echo of the order of insertion. Names and values are joined by a bar:
    // name|value|name|value.
    a.Options[kOptionConjugaisonVariantePhonetique] = 2;
    a.Options[kOptionConjugaisonEstCondensay] = 1;
    std::string const xml = U8(a.DonneXml());
    EXPECT_NE(xml.find("<OptionsConjugaison>kOptionConjugaisonEstCondensay|1|kOptionConjugaisonVariantePhonetique|2<"),
              std::string::npos)
        << xml;
    EtatPage const b = AllerRetour(*contexte, a);
    ASSERT_NE(dynamic_cast<EtatConjugaison const *>(b.get()), nullptr);
    EXPECT_EQ(JoinsOptionsConjugaison(static_cast<EtatConjugaison const &>(*b).Options), JoinsOptionsConjugaison(a.Options));
    EtatConjugaison c = a;
    // The condensed option changes only how the tables are laid out, so the two states remain
    // equivalent. The pronominal option set next changes the forms themselves and breaks the
    // equivalence.
    c.Options[kOptionConjugaisonEstCondensay] = 0;
    EXPECT_TRUE(c.EstEquivalent(&a));
    c.Options[kOptionConjugaisonEstFormePronominale] = 1;
    EXPECT_FALSE(c.EstEquivalent(&a));
    // Same type and same current text, but of the base class. Equivalence must fail on the class
    // alone, since a plain state has no conjugation options to compare.
    EtatAbstrait autreClasse;
    autreClasse.TypeDictionnaire = QorvDefs::kDicoConjugaison;
    autreClasse.ChaineCourante = u"laver";
    EXPECT_FALSE(a.EstEquivalent(&autreClasse));
}

TEST_F(OuvragesPages, DesEtatsDeConjugaisonEndommages)
{
    struct Cas {
        char const *nom;
        char const *options;    // the saved options' text
        char const *selection;  // the saved selection; null: absent
        char const *attendues;  // the options read back, joined
        // The selection is a 16-bit number. "40000" is above 32767 and reads as 0, like "abc" and
        // a missing element, while the lowest value, "-32768", is kept.
        int16_t selectionLue;
    };
    // An odd number of pieces, "a|1|b", voids the whole list, the valid pair included. A bad value
    // costs just its own pair: "a|x|b|2" leaves "b|2". Values are unsigned 32-bit numbers, so
    // 4294967295 is kept while 4294967296 and -1 are dropped. A backslash protects a bar or
    // another backslash inside a name, and an empty name is legal.
    for (Cas const c : {Cas{"impair", "a|1|b", "3", "", 3},
                        Cas{"echappements", "a\\|b|1|c\\\\|2", "0", "a\\|b|1|c\\\\|2", 0},
                        Cas{"valeurNonNumerique", "a|x|b|2", "-5", "b|2", -5},
                        Cas{"horsDe32Bits", "a|4294967296|b|4294967295", "40000", "b|4294967295", 0},
                        Cas{"negatif", "a|-1", nullptr, "", 0},
                        Cas{"vide", "", "abc", "", 0},
                        Cas{"videsGardes", "|1", "-32768", "|1", -32768}}) {
        std::string xml = std::string("<EtatConjugaison><OptionsConjugaison>") + c.options + "</OptionsConjugaison>";
        // A null selection leaves the element out altogether, which is not the same input as an
        // element with unreadable text. Both must read as 0.
        if (c.selection)
            xml += std::string("<Selection>") + c.selection + "</Selection>";
        // The type number is given because the reader chooses the state's class from it. Without a
        // conjugation type the dynamic_cast below would find no EtatConjugaison to examine.
        xml += "</EtatConjugaison><EtatAbstrait><TypeDictionnaire>14</TypeDictionnaire></EtatAbstrait>";
        EtatPage const etat(CreeEtatDepuisXml(*contexte, UniChaine(xml, UniChaine::kCodageUTF8)));
        auto const *const conj = dynamic_cast<EtatConjugaison const *>(etat.get());
        ASSERT_NE(conj, nullptr) << c.nom;
        EXPECT_EQ(U8(JoinsOptionsConjugaison(conj->Options)), c.attendues) << c.nom;
        EXPECT_EQ(conj->Selection, c.selectionLue) << c.nom;
    }
}

// ---- Citations and history ----

TEST_F(OuvragesPages, LesCitationsEtLeLienDesSources)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> const fichier = Mot(u"fichier", eLangue::Francais, "nom");
    ASSERT_NE(fichier, nullptr);
    CtrlCitations ctrl(fenetre.get());
    ctrl.PrendsMot(fichier.get(), UniChaine());
    EXPECT_GT(ctrl.DonneNoSelection(), 0);
    EXPECT_TRUE(ctrl.RafraichisSiNecessaire());
    UniChaine const page = ctrl.DonneDonneesEtat();
    std::string const texte = U8(page);
    EXPECT_NE(texte.find("<citation"), std::string::npos) << texte.substr(0, 2000);
    // The page as the view shows it: the sources link is a resource link of
    // the program's scheme, and the path it names is the staged sources page.
    char const *const stage = std::getenv("QUORVEL_STAGE_DIR");
    ASSERT_NE(stage, nullptr);
    // The sheets are needed just for the conversion to HTML. The folder is a shared setting, so it
    // is put back right after, before an ASSERT that could leave the test.
    EmplacementFichiers::MetsRepAffichageDictionnaires(
        UniChemin(UniChaine(std::string(stage) + "/Ling/AffichageDictionnaires", UniChaine::kCodageUTF8)));
    std::string const html = U8(XMLGenerateurGenerique::ConvertirXMLAdaptatifVersHTML(XMLGenerateurGenerique::tcCitations, page));
    EmplacementFichiers::MetsRepAffichageDictionnaires(UniChemin());
    std::smatch m;
    ASSERT_TRUE(std::regex_search(html, m, std::regex(R"re(href="qorvdico:\?([^"]*)"[^>]*>Sources)re"))) << html.substr(0, 3000);
    std::string const brut = m[1].str();
    std::string requete;
    // Undoes the HTML escaping of the attribute: "a=1&amp;b=2" becomes "a=1&b=2". Without this the
    // second parameter would be read under the name "amp;b". Near the end of the text compare
    // simply sees fewer than five characters and reports a difference, so it does not read past
    // the end.
    for (std::size_t i = 0; i < brut.size();) {
        if (brut.compare(i, 5, "&amp;") == 0) {
            requete += '&';
            i += 5;
        } else {
            requete += brut[i++];
        }
    }
    ParametresLien const lien = InterpreterQueryString(requete, true);
    EXPECT_EQ(TypeActionAvecParametres(lien), kActionRessource);
    std::string chemin = U8(XMLGenerateurOuvrage::DonneCheminRessourceAvecParametresDeLien(lien));
    ASSERT_EQ(chemin.rfind("file://", 0), 0u) << chemin;
    chemin.erase(0, 7);
    EXPECT_TRUE(std::filesystem::is_regular_file(chemin)) << chemin;
    EXPECT_NE(chemin.find("/Sources/"), std::string::npos);
    // No way out of the module's resources folder.
    std::string const ressources = chemin.substr(0, chemin.find("/Combi/"));
    // Each of these paths may give either nothing or a file inside the module's folder.
    // "Combi/FR/Sources/../../x" comes down to "Combi/x", which is still inside, while
    // "Combi/FR/../../../etc/passwd" climbs one level above it. This is why the test does not
    // insist on an empty answer.
    for (char const *mauvais : {"Combi/FR/../../../etc/passwd", "/etc/passwd", "http://ailleurs/x", "Combi/FR/Sources/../../x",
                                "..", "Combi\\..\\..\\x"}) {
        ParametresLien const faux = Lien({{"action", "ressource"}, {"langue", "fr"}, {"cheminRelatif", mauvais}});
        std::string const trouve = U8(XMLGenerateurOuvrage::DonneCheminRessourceAvecParametresDeLien(faux));
        // The normalisation resolves the ".." parts on the text alone, without touching the disk,
        // so it also works for files that do not exist. The slash added to the folder in the
        // comparison below keeps out a neighbour whose name merely begins the same way.
        std::string const normal =
            trouve.empty() ? std::string() : std::filesystem::path(trouve.substr(7)).lexically_normal().string();
        EXPECT_TRUE(trouve.empty() || (trouve.rfind("file://", 0) == 0 && normal.rfind(ressources + "/", 0) == 0))
            << mauvais << " -> " << trouve;
    }
    fenetre->defilement = 50;
    EtatPage const etat(ctrl.CreeEtat());
    ASSERT_NE(dynamic_cast<EtatCitations const *>(etat.get()), nullptr);
    etat->TypeDictionnaire = QorvDefs::kDicoCitations;
    EtatPage const relu = AllerRetour(*contexte, *etat);
    ASSERT_NE(dynamic_cast<EtatCitations const *>(relu.get()), nullptr);
    EXPECT_EQ(relu->Defilement, 50);

    // Without a word: the flag stays set, the count 0, the next refresh an
    // empty page; the work's name for 0 never reads as restricted.
    ctrl.PrendsMot(nullptr, UniChaine());
    EXPECT_EQ(ctrl.DonneNoSelection(), 0);
    EXPECT_TRUE(ctrl.EstARafraichir());
    EXPECT_TRUE(ctrl.RafraichisSiNecessaire());
    EXPECT_TRUE(ctrl.DonneDonneesEtat().EstVide());
    EXPECT_FALSE(ctrl.DonneNomOuvrage(0).EstVide());
}

TEST_F(OuvragesPages, LHistoriqueSansDonneesInstallees)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> const maison = Mot(u"maison", eLangue::Francais, "nom");
    ASSERT_NE(maison, nullptr);
    CtrlHistorique ctrl(fenetre.get());
    ctrl.PrendsMot(maison.get(), UniChaine());
    EXPECT_EQ(ctrl.DonneNoSelection(), 0);
    EXPECT_FALSE(ctrl.EstAccesControle());
    fenetre->journal.clear();
    // With no history data the count is 0, yet the work is refreshed like any other: it returns
    // true, announces itself once and holds an empty page. An empty result is not treated as
    // nothing to do.
    EXPECT_TRUE(ctrl.RafraichisSiNecessaire());
    EXPECT_EQ(fenetre->journal, QStringList{QStringLiteral("Affiche")});
    EXPECT_TRUE(ctrl.DonneDonneesEtat().EstVide());
    // Without a word the work is still marked, and its page empties.
    ctrl.PrendsMot(nullptr, UniChaine());
    EXPECT_TRUE(ctrl.EstARafraichir());
    EXPECT_TRUE(ctrl.RafraichisSiNecessaire());
    // In the slide show the title is the bare forms line or headword.
    ctrl.PrendsMot(maison.get(), UniChaine());
    // The title is asked twice with the same arguments, and the variant is the one thing changed
    // in between. Any difference between the two titles is therefore due to the slide show.
    ctrl.MetsVarianteContenu(XMLGenerateurOuvrage::VarianteDiaporama());
    EXPECT_EQ(ctrl.DonneTitrePage(UniChaine(u"maison"), false), UniChaine(u"maison"));
    ctrl.MetsVarianteContenu(XMLGenerateurOuvrage::VarianteContenu());
    EXPECT_NE(ctrl.DonneTitrePage(UniChaine(u"maison"), false), UniChaine(u"maison"));
    EtatPage const etat(ctrl.CreeEtat());
    ASSERT_NE(dynamic_cast<EtatHistorique const *>(etat.get()), nullptr);
}

// ---- Family ----

// The family of a word served from real lexicon words, since the staged
// modules hold no family table: a group of two members, a group with two
// empty lists, and a group of one suppletive form.
class CtrlFamilleLexique : public CtrlFamille {
public:
    CtrlFamilleLexique(IFenOuvrages *proprietaire, CtrlDefinitionsLocutions *definitions, ContextePerso &contexte)
        : CtrlFamille(proprietaire, definitions), contexte(contexte)
    {
    }

protected:
    // Answers two kinds of request. The count and the restricted number are set on every call,
    // whereas the groups are filled only when lists are wanted, a list is given and there is a
    // word. The count of 3 stands for the groups served, before the empty one is dropped.
    void DonneListeFamille(bool listes, std::list<InterfaceRovavo_ListeMotsFamille> *familles, int32_t &compte,
                           int32_t &restreints) override
    {
        compte = DonneMotResultat() ? 3 : 0;
        restreints = 0;
        ++appels;
        if (!listes || !familles || !DonneMotResultat())
            return;
        InterfaceRovavo_ListeMotsFamille un;
        // release() leaves the bare pointer to the group, which is still in use after this
        // statement; a unique_ptr that kept it would free it at once. A word missing from the
        // lexicon would put a null member here without any warning.
        un.mots.push_back(MotDeLexique(contexte, u"maison", eLangue::Francais, "nom").release());
        un.mots.push_back(MotDeLexique(contexte, u"maisonnette", eLangue::Francais, "nom").release());
        familles->push_back(std::move(un));
        familles->emplace_back();
        InterfaceRovavo_ListeMotsFamille trois;
        trois.formesSuppletives.push_back(MotDeLexique(contexte, u"logis", eLangue::Francais, "nom").release());
        familles->push_back(std::move(trois));
    }

public:
    int appels = 0;

private:
    ContextePerso &contexte;
};

TEST_F(OuvragesPages, LaFamilleEnGroupesEtLeMotChoisi)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> const maison = Mot(u"maison", eLangue::Francais, "nom");
    ASSERT_NE(maison, nullptr);
    // The result is thrown away; the aim is to make sure that the lexicon knows the word. The
    // family class adds it without checking, so a missing word is better reported here than met as
    // a null row.
    ASSERT_NE(Mot(u"maisonnette", eLangue::Francais, "nom"), nullptr);
    CtrlDefinitionsLocutions definitions(fenetre.get(), 1);
    definitions.MetsAuxiliaire(1);
    CtrlFamilleLexique ctrl(fenetre.get(), &definitions, *contexte);
    ctrl.PrendsMot(maison.get(), UniChaine());
    EXPECT_EQ(ctrl.DonneNoSelection(), 3);
    EXPECT_TRUE(ctrl.RafraichisSiNecessaire());
    CtrlDictionnaires::ListeGroupes const *groupes = ctrl.DonneListeSpecifique();
    ASSERT_NE(groupes, nullptr);
    // The group with two empty lists is dropped.
    ASSERT_EQ(groupes->size(), 2u);
    ASSERT_EQ((*groupes)[0].size(), 2u);
    EXPECT_EQ((*groupes)[0][1]->mot, UniChaine(u"maisonnette"));
    auto const &suppletif = static_cast<CtrlFamille::MotResultat const &>(*(*groupes)[1][0]);
    EXPECT_TRUE(suppletif.suppletif);
    EXPECT_EQ(suppletif.rang, 1);
    // The title counts groups, not words.
    UniChaine const titre = ctrl.DonneTitrePage(UniChaine(), true);
    EXPECT_EQ(titre, InterfaceRovavo::DonneTitreFamille(*contexte, 2, false, ctrl.DonneListeFormesHtml(true),
                                                        ctrl.DonneLangue(), true));

    // The member chosen in the list shows in the pane, and its word outlives
    // the rows it came from.
    ctrl.MetsListeMots((*groupes)[0][1]->motResultat.get(), UniChaine(u"maisonnette"), UniChaine(), 0);
    ASSERT_NE(definitions.DonneMotResultat(), nullptr);
    EXPECT_EQ(definitions.DonneMotResultat()->ChaineMot(), UniChaine(u"maisonnette"));
    // The mark forces a new build, which replaces the rows, including the one whose word was just
    // chosen. If the controller had kept only the row's pointer, the selection read below would
    // point at something that no longer exists.
    ctrl.MarqueARafraichir();
    ctrl.RafraichisSiNecessaire();
    ASSERT_NE(ctrl.DonneMotResultatSelectionne(), nullptr);
    EXPECT_EQ(ctrl.DonneMotResultatSelectionne()->ChaineMot(), UniChaine(u"maisonnette"));

    // Without a word the old groups stay until the next build.
    ctrl.PrendsMot(nullptr, UniChaine());
    EXPECT_EQ(ctrl.DonneNoSelection(), 0);
    EXPECT_EQ(ctrl.DonneMotResultatSelectionne(), nullptr);
    // Asked again of the controller and not read through groupes, because the list was rebuilt
    // since that pointer was taken.
    EXPECT_EQ(ctrl.DonneListeSpecifique()->size(), 2u);

    // The state's keys; a saved state without the index reads -1, a new one 0.
    EtatPage const etat(ctrl.CreeEtat());
    auto *const famille = dynamic_cast<EtatFamille *>(etat.get());
    ASSERT_NE(famille, nullptr);
    EXPECT_EQ(famille->IndexSousArraySelection, 0);
    EXPECT_EQ(famille->TriOrdre, 0);
    EXPECT_EQ(famille->NoMotSelection, 0);
    famille->TypeDictionnaire = QorvDefs::kDicoFamille;
    // The value 1 differs from both defaults, 0 for a new state and -1 for a saved one without the
    // index. Finding 1 after the round trip proves that it was really written and read.
    famille->IndexSousArraySelection = 1;
    famille->ChaineRecherche = u"mais";
    EtatPage const relu = AllerRetour(*contexte, *famille);
    auto const *const relue = dynamic_cast<EtatFamille const *>(relu.get());
    ASSERT_NE(relue, nullptr);
    EXPECT_EQ(relue->IndexSousArraySelection, 1);
    EXPECT_EQ(relue->ChaineRecherche, UniChaine(u"mais"));
    EtatPage const sansIndex(CreeEtatDepuisXml(
        *contexte, UniChaine(u"<EtatAbstrait><TypeDictionnaire>6</TypeDictionnaire></EtatAbstrait>")));
    ASSERT_NE(dynamic_cast<EtatFamille const *>(sansIndex.get()), nullptr);
    EXPECT_EQ(static_cast<EtatFamille const &>(*sansIndex).IndexSousArraySelection, -1);
}

TEST_F(OuvragesPages, LaFamilleDesModulesInstalles)
{
    // The staged lexicons give no family: the count is 0 and the owner is
    // still told that the (empty) list is ready.
    std::unique_ptr<InterfaceRovavo_MotResultat> const maison = Mot(u"maison", eLangue::Francais, "nom");
    CtrlFamille ctrl(fenetre.get());
    ctrl.PrendsMot(maison.get(), UniChaine());
    fenetre->journal.clear();
    EXPECT_TRUE(ctrl.RafraichisSiNecessaire());
    EXPECT_EQ(fenetre->journal, QStringList{QStringLiteral("Affiche")});
    EXPECT_TRUE(ctrl.DonneListeSpecifique()->empty());
    EXPECT_FALSE(ctrl.DonneNomOuvrage(0).EstVide());
}

// ---- The works set ----

TEST_F(OuvragesPages, ChaqueOuvrageASaPlaceDansLEnsemble)
{
    CtrlOuvragesDictionnaires ensemble(contexte, fenetre.get(), nullptr, nullptr);
    std::vector<int> types;
    for (CtrlDictionnaires *ctrl : ensemble.DonneListe())
        types.push_back(ctrl->DonneTypeOuvrage());
    // The whole list is compared, so the order counts as much as the contents. Adding, removing or
    // moving a work in the set has to be matched here.
    EXPECT_EQ(types, (std::vector<int>{QorvDefs::kDicoDefinitions, QorvDefs::kDicoSynonymes, QorvDefs::kDicoAntonymes,
                                       QorvDefs::kDicoCooccurrences, QorvDefs::kDicoChampLexical,
                                       QorvDefs::kDicoFamille, QorvDefs::kDicoConjugaison, QorvDefs::kDicoRimes,
                                       QorvDefs::kDicoCitations,
                                       QorvDefs::kDicoHistoire, QorvDefs::kDicoRechercheAvancee,
                                       QorvDefs::kDicoEncyclopedie,
                                       QorvDefs::kDicoMotInconnu}));
    // The synonyms works show their definitions through the set's synonyms
    // definitions; the family through the bubble's.
    EXPECT_EQ(ensemble.DonneCtrlOuvrage(QorvDefs::kDicoSynonymes)->DonneCtrlDefinitions(),
              ensemble.DonneDefinitionsSynonymes());
    EXPECT_EQ(ensemble.DonneCtrlOuvrage(QorvDefs::kDicoAntonymes)->DonneCtrlDefinitions(),
              ensemble.DonneDefinitionsSynonymes());
    EXPECT_EQ(ensemble.DonneCtrlOuvrage(QorvDefs::kDicoFamille)->DonneCtrlDefinitions(), ensemble.DonneDefinitionsBulle());

    // The word given to the set as the library controller gives it: every
    // work counts, the one chosen shows its page.
    std::unique_ptr<InterfaceRovavo_MotResultat> const aller = Mot(u"aller", eLangue::Francais, "verbe");
    ASSERT_NE(aller, nullptr);
    ensemble.PrendsMot(aller.get(), UniChaine(u"aller"), InterfaceRovavo_OptionRecherche(), true);
    // The counts are there for the works that are not on show as well, straight after the word is
    // given and before any page is built. The history stays at 0, as it does on its own controller
    // with these modules.
    EXPECT_GT(ensemble.DonneNoSelectionOuvrage(QorvDefs::kDicoConjugaison), 0);
    EXPECT_GT(ensemble.DonneNoSelectionOuvrage(QorvDefs::kDicoSynonymes), 0);
    EXPECT_EQ(ensemble.DonneNoSelectionOuvrage(QorvDefs::kDicoHistoire), 0);
    ensemble.ChoisisOuvrage(QorvDefs::kDicoConjugaison);
    ASSERT_EQ(ensemble.DonneTypeOuvrageCourant(), QorvDefs::kDicoConjugaison);
    fenetre->journal.clear();
    EXPECT_TRUE(ensemble.DonneOuvrageCourant()->RafraichisSiNecessaire());
    EXPECT_NE(U8(ensemble.DonneOuvrageCourant()->DonneDonneesEtat()).find("allons"), std::string::npos);
    // The page's state, saved and shown again in the set.
    EtatPage const etat(ensemble.CreeEtatCourant());
    ASSERT_NE(etat, nullptr);
    // The set writes the type into the state itself. The states asked directly of a controller
    // with CreeEtat had to be given theirs by hand before they could be saved.
    EXPECT_EQ(etat->TypeDictionnaire, QorvDefs::kDicoConjugaison);
    EtatPage const relu = AllerRetour(*contexte, *etat);
    ASSERT_NE(dynamic_cast<EtatConjugaison const *>(relu.get()), nullptr);
    // Moves to another work first, so that the return to the conjugation can be due only to the
    // restored state.
    ensemble.ChoisisOuvrage(QorvDefs::kDicoSynonymes);
    ensemble.RetablisEtat(relu.get());
    EXPECT_EQ(ensemble.DonneTypeOuvrageCourant(), QorvDefs::kDicoConjugaison);
    EXPECT_FALSE(ensemble.DonneNomOuvragePourType(QorvDefs::kDicoCitations).EstVide());
    EXPECT_FALSE(ensemble.DonneNomOuvragePourType(QorvDefs::kDicoFamille).EstVide());

    std::unique_ptr<InterfaceRovavo_MotResultat> const go = Mot(u"go", eLangue::Anglais, "verbe");
    ASSERT_NE(go, nullptr);
    // A new word in another language does not change the chosen work: the conjugation is still
    // current, and its page must now hold "went". An irregular form is a good witness, since it
    // cannot come from adding an ending to "go".
    ensemble.PrendsMot(go.get(), UniChaine(u"go"), InterfaceRovavo_OptionRecherche(), true);
    EXPECT_TRUE(ensemble.DonneOuvrageCourant()->RafraichisSiNecessaire());
    EXPECT_NE(U8(ensemble.DonneOuvrageCourant()->DonneDonneesEtat()).find("went"), std::string::npos);
}

} // namespace
