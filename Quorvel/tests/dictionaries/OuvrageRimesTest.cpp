// The rhymes work on the staged modules: the filters kept per language, the
// counts that each ignore their own choice, the list filter (imperfect rhymes
// and quasi-rhymes groups, text with ligatures, apostrophes and case), the
// quasi-rhymes added once, every result, the lexical-field restriction, the
// pronunciation addresses of the local voice, the guide article, the state
// and its keys, and the search field's search cancelled before it is let go.

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <gtest/gtest.h>

#include <boost/property_tree/ptree.hpp>

#include "Quorvel/dictionaries/CtrlOuvrages.h"
#include "Quorvel/dictionaries/CtrlRimes.h"
#include "Quorvel/dictionaries/EtatRimes.h"
#include "Quorvel/dictionaries/RechercheALaFrappe.h"
#include "Quorvel/online-account/ServicePrononciation.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/text/GestionnaireRechercheDico.h"

namespace {

// A state is released through its own Libere() and not with delete, so a plain unique_ptr would
// not do. Any state created or cloned in these tests goes into EtatUnique at once, and a failed
// assertion then still releases it.
struct Libere {
    void operator()(EtatAbstrait *e) const
    {
        if (e)
            e->Libere();
    }
};
using EtatUnique = std::unique_ptr<EtatAbstrait, Libere>;

// Gives the first form whose text and language both equal the ones asked for and whose word result
// has an encoded fragment. The caller owns the result. Null means that no form qualified, so the
// callers assert on it before use.
std::unique_ptr<InterfaceRovavo_MotResultat> MotReel(ContextePerso &contexte, char16_t const *texte, eLangue langue)
{
    std::unique_ptr<InterfaceRovavoImpl> const interface(InterfaceRovavoImpl::CreeInstance(contexte));
    rdico::InterfaceRechercheDico::TableOptions options;
    options[rdico::NePasInclureFormesSpeciales] = 1;
    rdico::GestionnaireRechercheDico::ListeFormes trouvees;
    contexte.DonneGestionnaireRechercheDico().Cherche(nbk::ChaineN(texte), options, trouvees, langue);
    for (auto const &f : trouvees) {
        // The search results are not taken as they come: null entries, other spellings and forms
        // of the other language are skipped. The null test has to stay first, because the two
        // others go through the pointer.
        if (!f || f->DonneChaine() != nbk::ChaineN(texte) || f->Langue() != langue)
            continue;
        std::unique_ptr<InterfaceRovavo_MotResultat> mot(
            interface->CreeMotResultatPourForme(f, 0, nbk::ChaineN(texte)));
        // A result without an encoded fragment is passed over and the next form is tried. The
        // lexical-field test, for one, needs a fragment to hand to the controller.
        if (mot && !mot->DonneFragmentEncoday(false).EstVide())
            return mot;
    }
    return nullptr;
}

class FenetreEssai : public IFenOuvrages {
public:
    explicit FenetreEssai(ContextePerso *contexte) : contexte(contexte) {}
    ContextePerso const *DonneContextePerso() const override { return contexte; }
    ContextePerso *DonneContextePerso() override { return contexte; }
    void PrepareNouvelleRequete(CtrlDictionnaires *) override { journal << QStringLiteral("Prepare"); }
    void AfficheOuvrage(CtrlDictionnaires *) override { journal << QStringLiteral("Affiche"); }
    void RetablisEtat(CtrlDictionnaires *, EtatAbstrait const *) override { journal << QStringLiteral("Retablis"); }
    void MemoriseEtat(CtrlDictionnaires *, EtatAbstrait *) override { journal << QStringLiteral("Memorise"); }
    bool TraiteLienInterne(CtrlDictionnaires *, TypeAction, ParametresLien const &, ObjetMonoplateforme *) override
    {
        return false;
    }

    ContextePerso *contexte;
    QStringList journal;
};

// Counts the answers and ignores what they hold: the cancellation test only needs to know whether
// an answer arrived and how many times.
class Receveur : public ReceveurRechercheALaFrappe {
public:
    void ChangePropositionsTerminay(RechercheProposition const &, MotsResultats) override { ++recus; }
    int recus = 0;
};

// Googletest builds a new fixture for each test, so the window, its journal and the controller
// with its filters start afresh every time. The context is only borrowed from the test support and
// is not released here.
class OuvrageRimes : public ::testing::Test {
protected:
    void SetUp() override
    {
        contexte = soutien_quorvel::MoteurCorrecteur::Contexte();
        // A fatal failure in SetUp makes googletest skip the test body, so the tests can use
        // contexte without checking it again.
        ASSERT_NE(contexte, nullptr);
        fenetre = std::make_unique<FenetreEssai>(contexte);
        ctrl = std::make_unique<CtrlRimes>(fenetre.get());
    }

    // Brings the controller to the state most tests start from: word taken, page refreshed, rhymes
    // structure present. Passent and NbGroupesQuasi read that structure without a null check, so
    // they may only be called after this.
    void Prends(char16_t const *texte, eLangue langue)
    {
        std::unique_ptr<InterfaceRovavo_MotResultat> const mot = MotReel(*contexte, texte, langue);
        ASSERT_NE(mot, nullptr);
        // The word is only lent: mot is destroyed when this helper returns, while the tests go on
        // using the controller.
        ctrl->PrendsMot(mot.get(), UniChaine());
        ctrl->RafraichisSiNecessaire();
        ASSERT_NE(ctrl->DonneStructure(), nullptr);
    }

    // The words of the structure the list filter lets through.
    std::set<std::u16string> Passent(FiltreRimes const &filtre)
    {
        // A set, so a word found in several groups counts once. Tests that compare sizes therefore
        // compare distinct words and not entries.
        std::set<std::u16string> mots;
        for (GroupeRimes const *g : ctrl->DonneStructure()->PreteGroupesRimes())
            for (MotRime const *m : g->PreteMotsRimes())
                if (ctrl->MotRimePasseFiltre(*contexte, m->DonneChaineMot(), *m, *g, filtre))
                    mots.insert(m->DonneChaineMot().Texte());
        return mots;
    }

    std::size_t NbGroupesQuasi() const
    {
        std::size_t n = 0;
        for (GroupeRimes const *g : ctrl->DonneStructure()->PreteGroupesRimes())
            n += g->EstGroupeQuasiRimes() ? 1 : 0;
        return n;
    }

    ContextePerso *contexte = nullptr;
    std::unique_ptr<FenetreEssai> fenetre;
    // Declared after the window on purpose: members are destroyed in reverse order, so the
    // controller goes first and never outlives the window whose pointer it was given.
    std::unique_ptr<CtrlRimes> ctrl;
};

TEST_F(OuvrageRimes, LesRimesDeMaisonEtDeLight)
{
    EXPECT_EQ(ctrl->DonneTypeOuvrage(), QorvDefs::kDicoRimes);
    // With no word taken there is nothing to refresh, and the call says so by returning false. The
    // journal check further down also shows that it displayed nothing.
    EXPECT_FALSE(ctrl->RafraichisSiNecessaire());
    Prends(u"maison", eLangue::Francais);
    EXPECT_GT(ctrl->DonneNoSelection(), 10);
    EXPECT_TRUE(ctrl->ASelection());
    // The whole journal is compared, so a second display or a repeated request for the same word
    // would fail here, not only a missing one.
    EXPECT_EQ(fenetre->journal, (QStringList{QStringLiteral("Prepare"), QStringLiteral("Affiche")}));
    // The first headword: the French filter, every result not asked.
    EXPECT_EQ(ctrl->DonneFiltre().frequenceMinimale, 30u);
    EXPECT_FALSE(ctrl->DonneFiltre().drapeauFin);
    // Empty text with the controller's own options: what is left out of the set is left out by the
    // options and not by the text.
    FiltreRimes const tout(UniChaine(), ctrl->DonneFiltre());
    std::set<std::u16string> const maison = Passent(tout);
    for (char16_t const *m : {u"saison", u"raison"})
        EXPECT_EQ(maison.count(m), 1u) << to_string(UniChaine(m));
    EXPECT_FALSE(ctrl->DonneVariantesPrononciation().empty());
    EXPECT_FALSE(ctrl->DonneVariantePrononciation().EstVide());
    EXPECT_FALSE(ctrl->DonneTitrePage(UniChaine(), true).EstVide());

    Prends(u"light", eLangue::Anglais);
    // The first English headword: a new English filter, which asks for every
    // result as a new filter does.
    EXPECT_EQ(ctrl->DonneFiltre().frequenceMinimale, 6u);
    EXPECT_TRUE(ctrl->DonneFiltre().drapeauFin);
    std::set<std::u16string> const light = Passent(FiltreRimes(UniChaine(), ctrl->DonneFiltre()));
    for (char16_t const *m : {u"night", u"right"})
        EXPECT_EQ(light.count(m), 1u) << to_string(UniChaine(m));
}

TEST_F(OuvrageRimes, ChaqueLangueRetrouveSonFiltre)
{
    Prends(u"maison", eLangue::Francais);
    // A copy: the choices have no effect on the controller until MetsFiltre hands them back.
    OptionsFiltreRimes choisi = ctrl->DonneFiltre();
    choisi.nbSyllabes = 2;
    choisi.categorie = UniChaine(u"nom");
    choisi.multiMotsPermis = true;
    choisi.rimesImparfaites = true;
    choisi.drapeauDebut = true;
    ctrl->MetsFiltre(choisi);
    // Two headwords of one language keep the choices, not the per-word flags.
    Prends(u"chanson", eLangue::Francais);
    EXPECT_EQ(ctrl->DonneFiltre().nbSyllabes, 2u);
    EXPECT_EQ(ctrl->DonneFiltre().categorie, UniChaine(u"nom"));
    EXPECT_TRUE(ctrl->DonneFiltre().multiMotsPermis);
    EXPECT_FALSE(ctrl->DonneFiltre().rimesImparfaites);
    EXPECT_FALSE(ctrl->DonneFiltre().drapeauDebut);
    // Taken after "chanson" has cleared the per-word flags. Coming back to "maison" clears them
    // again, so the later comparison can ask for full equality.
    OptionsFiltreRimes const francais = ctrl->DonneFiltre();
    Prends(u"light", eLangue::Anglais);
    // The 2 syllables chosen in French must not leak into the English filter, which starts at 0.
    EXPECT_EQ(ctrl->DonneFiltre().nbSyllabes, 0u);
    OptionsFiltreRimes anglais = ctrl->DonneFiltre();
    anglais.frequenceMinimale = 12;
    ctrl->MetsFiltre(anglais);
    Prends(u"maison", eLangue::Francais);
    EXPECT_EQ(ctrl->DonneFiltre(), francais);
    // Another English word than before, with French ones in between: the 12 is found again because
    // the filter belongs to the language and not to the headword.
    Prends(u"night", eLangue::Anglais);
    EXPECT_EQ(ctrl->DonneFiltre().frequenceMinimale, 12u);
}

TEST_F(OuvrageRimes, LeFiltreDeLaListe)
{
    Prends(u"maison", eLangue::Francais);
    OptionsFiltreRimes options = ctrl->DonneFiltre();
    // One row per case. "SAIS" has to let "saison" through, which shows that part of a word is
    // enough and that case is ignored. In the last row mode 1 is on, and "zzzz" no longer keeps
    // "saison" out: the text does not filter the list in that mode.
    struct Cas {
        char const *nom;
        char16_t const *texte;
        int32_t mode;
        char16_t const *present; // null: nothing passes
    } const cas[] = {
        {"vide", u"", 0, u"saison"},
        {"casse", u"SAIS", 0, u"saison"},
        {"apostrophe_typographique", u"’", 0, nullptr},
        {"texte_absent", u"zzzz", 0, nullptr},
        {"mode_champ_lexical", u"zzzz", 1, u"saison"},
    };
    for (Cas const &c : cas) {
        // Adds the row's name to any failure in this turn of the loop; without it the message
        // would not tell which text was being tried.
        SCOPED_TRACE(c.nom);
        std::set<std::u16string> const mots = Passent(FiltreRimes(UniChaine(c.texte), options, c.mode));
        if (c.present)
            EXPECT_EQ(mots.count(c.present), 1u);
        else
            for (std::u16string const &m : mots)
                EXPECT_NE(m.find(u'\''), std::u16string::npos) << to_string(UniChaine(m));
    }
    // A word of an imperfect-rhymes group passes only with that option, even
    // when the engine's test takes it.
    for (GroupeRimes const *g : ctrl->DonneStructure()->PreteGroupesRimes()) {
        // The test for an empty group must come before front(), which is undefined on an empty
        // list. One group of this kind is enough, hence the break at the end.
        if (!g->EstGroupeRimesImparfaites() || g->PreteMotsRimes().empty())
            continue;
        MotRime const &m = *g->PreteMotsRimes().front();
        // Word, group and empty text stay the same in both calls and only rimesImparfaites
        // changes, so the two opposite answers can come from nothing else.
        OptionsFiltreRimes avec = options;
        avec.rimesImparfaites = true;
        EXPECT_TRUE(ctrl->MotRimePasseFiltre(*contexte, m.DonneChaineMot(), m, *g, FiltreRimes(UniChaine(), avec)));
        avec.rimesImparfaites = false;
        EXPECT_FALSE(ctrl->MotRimePasseFiltre(*contexte, m.DonneChaineMot(), m, *g, FiltreRimes(UniChaine(), avec)));
        // Not counted either.
        ctrl->VideComptes();
        // The counting takes no filter argument and goes by the controller's own, in which taking
        // a word has left rimesImparfaites off. The local copy changed above plays no part.
        ctrl->CompteMotRime(m, *g);
        EXPECT_EQ(ctrl->DonneTotalCategories(), 0u);
        break;
    }
    // Empty only with the most permissive options and no text.
    OptionsFiltreRimes permissif;
    // Opens each option that could hold a word back: no minimum frequency, multi-word entries, the
    // same family and imperfect rhymes all allowed. EstVide must then be true, and one letter of
    // text is enough to make it false.
    permissif.frequenceMinimale = 0;
    permissif.multiMotsPermis = permissif.memeFamillePermise = permissif.rimesImparfaites = true;
    EXPECT_TRUE(FiltreRimes(UniChaine(), permissif, 1).EstVide());
    EXPECT_FALSE(FiltreRimes(UniChaine(u"a"), permissif).EstVide());
    // With this flag off the filter is no longer empty, although there is no text and the other
    // options are still wide open.
    permissif.drapeauFin = false;
    EXPECT_FALSE(FiltreRimes(UniChaine(), permissif).EstVide());
}

TEST_F(OuvrageRimes, ChaqueCompteIgnoreSonPropreChoix)
{
    Prends(u"maison", eLangue::Francais);
    // Recounts the whole structure under the filter the controller has at that moment. The counts
    // are emptied first, since each CompteMotRime adds to them and a second pass would otherwise
    // pile up on the first.
    auto const compte = [&] {
        ctrl->VideComptes();
        for (GroupeRimes const *g : ctrl->DonneStructure()->PreteGroupesRimes())
            for (MotRime const *m : g->PreteMotsRimes())
                ctrl->CompteMotRime(*m, *g);
    };
    compte();
    // Kept by value: the next recount empties the controller's tables, and these copies are the
    // reference for the later comparisons.
    auto const categories = ctrl->DonneComptesCategories();
    auto const syllabes = ctrl->DonneComptesSyllabes();
    // At least two of each are needed: if all the words were in one category, choosing it would
    // remove nothing and the strict comparison of the syllable totals would fail.
    ASSERT_GE(categories.size(), 2u);
    ASSERT_GE(syllabes.size(), 2u);
    // Entry 0 is the total of entries 1 and 2: with 40 and 25 in those, it must hold 65.
    EXPECT_EQ(ctrl->DonneComptesGenres().at(0), ctrl->DonneComptesGenres().at(1) + ctrl->DonneComptesGenres().at(2));
    // Choosing a category leaves the category counts as they were, and cuts
    // the syllable counts down.
    OptionsFiltreRimes f = ctrl->DonneFiltre();
    f.categorie = categories.begin()->first;
    ctrl->MetsFiltre(f);
    compte();
    EXPECT_EQ(ctrl->DonneComptesCategories(), categories);
    int avant = 0, apres = 0;
    for (auto const &[n, c] : syllabes)
        avant += c;
    for (auto const &[n, c] : ctrl->DonneComptesSyllabes())
        apres += c;
    EXPECT_LT(apres, avant);
    // The category is taken back before the syllables are chosen, so a single choice is active and
    // the syllable table can be compared with the one counted at the start.
    f.categorie = UniChaine();
    f.nbSyllabes = static_cast<uint32_t>(syllabes.begin()->first);
    ctrl->MetsFiltre(f);
    compte();
    EXPECT_EQ(ctrl->DonneComptesSyllabes(), syllabes);
    ctrl->VideComptes();
    EXPECT_EQ(ctrl->DonneTotalCategories(), 0u);
    // Emptying resets the figures but keeps the five entries, so reading the table by index stays
    // valid with nothing counted.
    EXPECT_EQ(ctrl->DonneComptesGenres().size(), 5u);
}

TEST_F(OuvrageRimes, LesQuasiRimesUneSeuleFoisEtLeRappelPlusTard)
{
    // Before any structure: only the option.
    ctrl->AjouteQuasiRimesDansStructure({});
    EXPECT_TRUE(ctrl->DonneFiltre().drapeauDebut);
    // Taking a word clears the flag set just above, which is why the new structure holds no
    // quasi-rhymes group yet.
    Prends(u"maison", eLangue::Francais);
    ASSERT_EQ(NbGroupesQuasi(), 0u);
    uint64_t const generation = ctrl->DonneGeneration();
    int appels = 0;
    // The callback writes to a local through a reference, so it has to run before the test ends.
    // The wait below sees to that as well as to the count.
    ctrl->AjouteQuasiRimesDansStructure([&] { ++appels; });
    EXPECT_EQ(appels, 0) << "the callback runs after the call";
    EXPECT_TRUE(ctrl->DonneFiltre().drapeauDebut);
    EXPECT_TRUE(ctrl->DonneStructure()->ContientQuasiRimes());
    EXPECT_GT(ctrl->DonneGeneration(), generation);
    std::size_t const quasi = NbGroupesQuasi();
    EXPECT_GT(quasi, 0u);
    QElapsedTimer montre;
    montre.start();
    // The callback comes through the event loop, which does not turn by itself in a test. The loop
    // stops at the first call and gives up after 10 seconds.
    while (appels == 0 && montre.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(appels, 1);
    // Ticked again: the groups are not added twice.
    ctrl->AjouteQuasiRimesDansStructure({});
    EXPECT_EQ(NbGroupesQuasi(), quasi);
    // The quasi-rhymes words pass the list filter now.
    std::set<std::u16string> const avec = Passent(FiltreRimes(UniChaine(), ctrl->DonneFiltre()));
    // The structure still holds the quasi-rhymes groups; only the flag differs between the two
    // sets, so the smaller one shows that the filter hides the words without removing them.
    OptionsFiltreRimes sans = ctrl->DonneFiltre();
    sans.drapeauDebut = false;
    EXPECT_GT(avec.size(), Passent(FiltreRimes(UniChaine(), sans)).size());
}

TEST_F(OuvrageRimes, TousLesResultatsEtLeTri)
{
    // Neither call may fail without a structure. The sort order asked for here is dropped and not
    // kept for later, as the comparison with the default shows.
    ctrl->AfficheTousLesResultats({});
    ctrl->MetsOptionsTri(OptionsTriRimes(OptionsTriRimes::eTypeTri(3), OptionsTriRimes::eSensTri(1)));
    EXPECT_EQ(ctrl->DonneOptionsTri(), OptionsTriRimes()) << "nothing before the first refresh";
    Prends(u"maison", eLangue::Francais);
    uint64_t const generation = ctrl->DonneGeneration();
    ctrl->AfficheTousLesResultats({});
    EXPECT_TRUE(ctrl->DonneFiltre().drapeauFin);
    EXPECT_GT(ctrl->DonneGeneration(), generation);
    ctrl->MetsOptionsTri(OptionsTriRimes(OptionsTriRimes::eTypeTri(2), OptionsTriRimes::eSensTri(1)));
    EXPECT_EQ(ctrl->DonneOptionsTri(), OptionsTriRimes(OptionsTriRimes::eTypeTri(2), OptionsTriRimes::eSensTri(1)));
    // Sort type 2 with direction 1 means rising frequency, and the order holds inside each group,
    // not across groups. Equal neighbours are allowed: 3, 3, 7 passes and 3, 7, 5 does not.
    // Starting at 1 keeps i - 1 valid and skips groups of one word or none.
    for (GroupeRimes const *g : ctrl->DonneStructure()->PreteGroupesRimes()) {
        auto const &mots = g->PreteMotsRimes();
        for (std::size_t i = 1; i < mots.size(); ++i)
            EXPECT_LE(mots[i - 1]->DonneFrequence(), mots[i]->DonneFrequence());
    }
}

TEST_F(OuvrageRimes, LeChampLexicalRestreintLesRimes)
{
    Prends(u"maison", eLangue::Francais);
    std::unique_ptr<InterfaceRovavo_MotResultat> const famille = MotReel(*contexte, u"famille", eLangue::Francais);
    ASSERT_NE(famille, nullptr);
    UniChaine const fragment = famille->DonneFragmentEncoday(false);
    ctrl->AjouteFragmentChampLexical(fragment);
    ctrl->AjouteFragmentChampLexical(fragment);
    EXPECT_EQ(ctrl->DonneMotsChampLexical().size(), 1u) << "a word is kept once";
    // The option follows the list of words: adding the first word turns it on, and removing the
    // last one turns it off again further down.
    EXPECT_TRUE(ctrl->DonneFiltre().champLexicalSeulement);
    std::set<std::u16string> const restreints = Passent(FiltreRimes(UniChaine(), ctrl->DonneFiltre()));
    OptionsFiltreRimes sans = ctrl->DonneFiltre();
    sans.champLexicalSeulement = false;
    std::set<std::u16string> const tous = Passent(FiltreRimes(UniChaine(), sans));
    // Fewer words, and each of them also in the full set: together these make the restricted list
    // a strict subset, which neither check shows alone.
    EXPECT_LT(restreints.size(), tous.size());
    for (std::u16string const &m : restreints)
        EXPECT_EQ(tous.count(m), 1u);
    // The state keeps the fragments; a new controller restores the word.
    EtatUnique const etat(ctrl->CreeEtat());
    auto const *rimes = dynamic_cast<EtatRimes const *>(etat.get());
    ASSERT_NE(rimes, nullptr);
    EXPECT_EQ(rimes->maListeFragmentEncodayPourChampLex, std::vector<UniChaine>{fragment});
    // The state was made before this removal and still carries the fragment, so the word that
    // comes back after RetablisEtat can only come from the state.
    ctrl->RetireMotChampLexical(fragment);
    EXPECT_TRUE(ctrl->DonneMotsChampLexical().empty());
    EXPECT_FALSE(ctrl->DonneFiltre().champLexicalSeulement);
    ctrl->RetablisEtat(etat.get());
    EXPECT_EQ(ctrl->DonneMotsChampLexical().size(), 1u);
    // A fragment that names nothing adds nothing.
    ctrl->VideChampLexical();
    ctrl->AjouteFragmentChampLexical(UniChaine(u"zz#pas-un-fragment"));
    EXPECT_TRUE(ctrl->DonneMotsChampLexical().empty());
}

TEST_F(OuvrageRimes, LesAdressesDeLaVoixLocaleEtLArticleDuGuide)
{
    // The service address is set by a free function and not on the controller, so it is emptied
    // first to get the local voice, and again once the service has been tried.
    MetsUrlServicePrononciation(UniChaine());
    Prends(u"maison", eLangue::Francais);
    EXPECT_EQ(ctrl->DonneArticleGuideRimes().second, 1654);
    GroupeRimes const *g = ctrl->DonneStructure()->PreteGroupesRimes().front();
    MotRime const &m = *g->PreteMotsRimes().front();
    UniChaine const attendu = UniChaine(u"quorvel-voix:fr/") + m.DonneChaineMot();
    EXPECT_EQ(ctrl->DonneFichiersAudio(m, false, false), std::vector<UniChaine>{attendu});
    // The first flag adds the headword's address. The second gives the order: true puts the rhyme
    // before the headword, false the headword before the rhyme. With the first flag off, as in the
    // call above, the rhyme stands alone.
    EXPECT_EQ(ctrl->DonneFichiersAudio(m, true, true),
              (std::vector<UniChaine>{attendu, UniChaine(u"quorvel-voix:fr/maison")}));
    EXPECT_EQ(ctrl->DonneFichiersAudio(m, true, false),
              (std::vector<UniChaine>{UniChaine(u"quorvel-voix:fr/maison"), attendu}));
    EXPECT_TRUE(ctrl->AFichierAudio(m));
    EXPECT_EQ(ctrl->DonneTranscriptionMotRime(m).Texte().front(), u'[');
    EXPECT_EQ(ctrl->DonneChaineRimeGroupe(*g).Texte().back(), u']');
    // A configured service serves the transcription's file.
    MetsUrlServicePrononciation(UniChaine(u"https://voix.example/"));
    std::vector<UniChaine> const service = ctrl->DonneFichiersAudio(m, false, false);
    ASSERT_EQ(service.size(), 1u);
    EXPECT_TRUE(service.front().Texte().starts_with(u"https://voix.example/"));
    EXPECT_TRUE(service.front().Texte().ends_with(u".mp3"));
    MetsUrlServicePrononciation(UniChaine());
    Prends(u"light", eLangue::Anglais);
    EXPECT_EQ(ctrl->DonneArticleGuideRimes().second, 1786);
    // Both flags are true, so the headword comes last and back() is the address of "light"
    // whatever the first rhyme is.
    EXPECT_EQ(ctrl->DonneFichiersAudio(*ctrl->DonneStructure()->PreteGroupesRimes().front()->PreteMotsRimes().front(),
                                       true, true)
                  .back(),
              UniChaine(u"quorvel-voix:en/light"));
}

TEST_F(OuvrageRimes, LEtatEtSesCles)
{
    EtatRimes neuf;
    EXPECT_EQ(neuf.colonneTri, 1);
    EXPECT_FALSE(neuf.filtre.drapeauFin);
    neuf.TypeDictionnaire = QorvDefs::kDicoRimes;
    // The values hold characters that XML reserves or that could be taken for separators, such as
    // the less-than sign, the ampersand and the vertical bar, so a missing escape would show on
    // reading back.
    neuf.idRime = UniChaine(u"r|1");
    neuf.ChaineRecherche = UniChaine(u"ai<&>");
    neuf.numPhonetique = UniChaine(u"mEzO~");
    neuf.maListeFragmentEncodayPourChampLex = {UniChaine(u"f1"), UniChaine(u"f2")};
    neuf.colonneTri = 2;
    neuf.ordreTri = 2;
    neuf.etatsDevoilement = std::make_shared<EtatRimes::EtatsDevoilement const>(
        EtatRimes::EtatsDevoilement{{3, 1}, {-4, 0}});
    UniChaine const xml = neuf.DonneXml();
    EtatUnique const relu(CreeEtatDepuisXml(*contexte, xml));
    auto const *r = dynamic_cast<EtatRimes const *>(relu.get());
    ASSERT_NE(r, nullptr) << to_string(xml);
    EXPECT_EQ(r->idRime, neuf.idRime);
    EXPECT_EQ(r->ChaineRecherche, neuf.ChaineRecherche);
    EXPECT_EQ(r->numPhonetique, neuf.numPhonetique);
    EXPECT_EQ(r->maListeFragmentEncodayPourChampLex, neuf.maListeFragmentEncodayPourChampLex);
    EXPECT_EQ(r->colonneTri, 2);
    EXPECT_EQ(r->ordreTri, 2);
    ASSERT_NE(r->etatsDevoilement, nullptr);
    EXPECT_EQ(*r->etatsDevoilement, *neuf.etatsDevoilement);
    // Writing the reread state again must give the same text to the letter, which also covers the
    // fields that are not compared one by one.
    EXPECT_EQ(relu->DonneXml(), xml);
    // A clone has no unfold states.
    EtatUnique const clone(neuf.Clone());
    EXPECT_EQ(dynamic_cast<EtatRimes const *>(clone.get())->etatsDevoilement, nullptr);
    EXPECT_EQ(dynamic_cast<EtatRimes const *>(clone.get())->idRime, neuf.idRime);

    // Damaged keys: the defaults, and the unfold entries that read.
    std::string damage = to_string(xml);
    // Replaces the first occurrence and fails if there is none. Without that check, a change in
    // the saved format would leave the text undamaged and the checks below would no longer test
    // anything.
    auto const remplace = [&](std::string const &de, std::string const &par) {
        std::size_t const i = damage.find(de);
        ASSERT_NE(i, std::string::npos) << de;
        damage.replace(i, de.size(), par);
    };
    remplace("<ColonneDeTri>2</ColonneDeTri>", "<ColonneDeTri>deux</ColonneDeTri>");
    // Adds two bad entries beside the good one: x9 is no number as a key, and 99999999999 is
    // beyond a 32-bit integer, whose largest value is 2147483647. Both are dropped, and the
    // entries 3 and -4 are still read.
    remplace("<3>1</3>", "<3>1</3><x9>2</x9><7>99999999999</7>");
    EtatUnique const abime(CreeEtatDepuisXml(*contexte, UniChaine(damage, UniChaine::kCodageUTF8)));
    auto const *a = dynamic_cast<EtatRimes const *>(abime.get());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->colonneTri, 0);
    ASSERT_NE(a->etatsDevoilement, nullptr);
    EXPECT_EQ(*a->etatsDevoilement, *neuf.etatsDevoilement);
    // Truncated text is no state.
    EXPECT_EQ(CreeEtatDepuisXml(*contexte, UniChaine(to_string(xml).substr(0, to_string(xml).size() / 2),
                                                     UniChaine::kCodageUTF8)),
              nullptr);
    // A state saved without the sort column reads 0, a new one 1.
    std::string sansColonne = to_string(xml);
    std::size_t const i = sansColonne.find("<ColonneDeTri>");
    // 15 is the length of the closing tag, so the erased stretch runs from the opening tag to the
    // end of the closing one. With the value 2 that makes 14 + 1 + 15 = 30 characters.
    sansColonne.erase(i, sansColonne.find("</ColonneDeTri>") + 15 - i);
    EtatUnique const sc(CreeEtatDepuisXml(*contexte, UniChaine(sansColonne, UniChaine::kCodageUTF8)));
    ASSERT_NE(dynamic_cast<EtatRimes const *>(sc.get()), nullptr);
    EXPECT_EQ(dynamic_cast<EtatRimes const *>(sc.get())->colonneTri, 0);
}

TEST_F(OuvrageRimes, LEtatDuControleurAllerRetour)
{
    Prends(u"maison", eLangue::Francais);
    ctrl->MetsIdRime(UniChaine(u"r7"));
    ctrl->MetsChaineRecherche(UniChaine(u"ai"));
    EtatUnique const etat(ctrl->CreeEtat());
    EXPECT_TRUE(fenetre->journal.contains(QStringLiteral("Memorise")));
    // Another word is taken in between, so the values checked below have to come from the state
    // and not from what the controller still held.
    Prends(u"chanson", eLangue::Francais);
    ctrl->RetablisEtat(etat.get());
    EXPECT_EQ(ctrl->DonneIdRime(), UniChaine(u"r7"));
    EXPECT_EQ(ctrl->DonneChaineRecherche(), UniChaine(u"ai"));
    EXPECT_EQ(fenetre->journal.last(), QStringLiteral("Retablis"));
    // Another work's state clears what belongs to one rhymes list.
    EtatAbstrait autre;
    ctrl->RetablisEtat(&autre);
    EXPECT_TRUE(ctrl->DonneIdRime().EstVide());
    EXPECT_EQ(ctrl->DonneOptionsTri(), OptionsTriRimes());
}

TEST_F(OuvrageRimes, LaRechercheEnCoursEstAnnuleeAvantDEtreLachee)
{
    Receveur receveur;
    Prends(u"maison", eLangue::Francais);
    ctrl->MetsReceveur(&receveur);
    ctrl->LanceRechercheALaFrappe(UniChaine(u"fam"), ctrl->DonneOptionsRechercheALaFrappe(UniChaine(u"fam")));
    // Let go at once: the answer must never come, even later.
    ctrl->AnnuleRechercheALaFrappe();
    QElapsedTimer montre;
    montre.start();
    // An answer that must not come cannot be waited for, so events are handled for the full 1.5
    // seconds before the count is read.
    while (montre.elapsed() < 1500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(receveur.recus, 0);
    // A search left running gets its answer.
    ctrl->LanceRechercheALaFrappe(UniChaine(u"fam"), ctrl->DonneOptionsRechercheALaFrappe(UniChaine(u"fam")));
    montre.restart();
    // Here the loop ends as soon as the answer is in; the 20 seconds are only a limit for a slow
    // machine.
    while (receveur.recus == 0 && montre.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(receveur.recus, 1);
    // The controller goes with a search running: nothing reaches the receiver.
    ctrl->LanceRechercheALaFrappe(UniChaine(u"mai"), ctrl->DonneOptionsRechercheALaFrappe(UniChaine(u"mai")));
    // Let go by hand and not left to the fixture, which outlives the local receiver. The receiver
    // is thus still there to count an answer that came too late, and the count must stay at the 1
    // of the search before.
    ctrl.reset();
    montre.restart();
    while (montre.elapsed() < 1500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(receveur.recus, 1);
}

TEST_F(OuvrageRimes, LEnsembleDesOuvragesAsonOuvrageDeRimes)
{
    CtrlOuvragesDictionnaires ensemble(contexte, fenetre.get(), nullptr, nullptr);
    // Right after the conjugation, as the works list shows them.
    std::vector<int> types;
    int rimes = 0;
    for (CtrlDictionnaires *c : ensemble.DonneListe()) {
        types.push_back(c->DonneTypeOuvrage());
        // Recognised by class and not by type number, so the count shows that the real rhymes
        // controller is in the list, and only once.
        rimes += dynamic_cast<CtrlRimes *>(c) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(rimes, 1);
    // The order counts here, not just the presence: types follows the list, so the entry after the
    // conjugation must be the rhymes.
    auto const conjugaison = std::find(types.begin(), types.end(), QorvDefs::kDicoConjugaison);
    ASSERT_NE(conjugaison, types.end());
    EXPECT_EQ(*(conjugaison + 1), QorvDefs::kDicoRimes);
}

} // namespace
