// The work controllers on the staged modules: the base's values, link states
// and page actions, the works set (choosing, unavailable works, the same word
// not taken again, temporary and remembered works, the history's source), and
// the definitions work in both roles (pages of "house" and "maison", counts,
// titles, bubble links, states made and restored).

#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QStringList>
#include <gtest/gtest.h>

#include "Quorvel/dictionaries/CtrlDictionnaires.h"
#include "Quorvel/dictionaries/EtatAbstrait.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "Quorvel/tests/soutien/OuvrageNeutre.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/text/GestionnaireRechercheDico.h"

namespace {

struct Libere {
    void operator()(EtatAbstrait *e) const
    {
        if (e)
            e->Libere();
    }
};
using EtatUnique = std::unique_ptr<EtatAbstrait, Libere>;

// The word result of the dictionary form of that text and category ("nom",
// "verbe", "n."…; empty: any), as the library controller hands it over.
std::unique_ptr<InterfaceRovavo_MotResultat> MotReel(ContextePerso &contexte, char16_t const *texte, eLangue langue,
                                                     char const *categ = "")
{
    std::unique_ptr<InterfaceRovavoImpl> const interface(InterfaceRovavoImpl::CreeInstance(contexte));
    rdico::InterfaceRechercheDico::TableOptions options;
    options[rdico::NePasInclureFormesSpeciales] = 1;
    rdico::GestionnaireRechercheDico::ListeFormes trouvees;
    contexte.DonneGestionnaireRechercheDico().Cherche(nbk::ChaineN(texte), options, trouvees, langue);
    for (auto const &f : trouvees) {
        if (!f || f->DonneChaine() != nbk::ChaineN(texte) || f->Langue() != langue)
            continue;
        std::unique_ptr<InterfaceRovavo_MotResultat> mot(
            interface->CreeMotResultatPourForme(f, 0, nbk::ChaineN(texte)));
        if (mot && !mot->DonneFragmentEncoday(false).EstVide() &&
            (*categ == 0 || std::string(mot->ChaineCateg().DonneUTF8().get()) == categ))
            return mot;
    }
    return nullptr;
}

// The window the works set forwards to: it notes what reaches it.
class FenetreEssai : public IFenOuvrages {
public:
    explicit FenetreEssai(ContextePerso *contexte) : contexte(contexte) {}
    ContextePerso const *DonneContextePerso() const override { return contexte; }
    ContextePerso *DonneContextePerso() override { return contexte; }
    void PrepareNouvelleRequete(CtrlDictionnaires *) override { journal << QStringLiteral("Prepare"); }
    void AfficheOuvrage(CtrlDictionnaires *) override { journal << QStringLiteral("Affiche"); }
    void RetablisEtat(CtrlDictionnaires *, EtatAbstrait const *) override { journal << QStringLiteral("Retablis"); }
    void MemoriseEtat(CtrlDictionnaires *, EtatAbstrait *etat) override
    {
        journal << QStringLiteral("Memorise");
        etat->Defilement = defilement;
    }
    void ExecuteJavaScript(CtrlDictionnaires *, UniChaine const &script) override
    {
        journal << QStringLiteral("Script ") + QString(script).left(20);
    }
    bool TraiteLienInterne(CtrlDictionnaires *, TypeAction, ParametresLien const &, ObjetMonoplateforme *) override
    {
        return false;
    }

    ContextePerso *contexte;
    QStringList journal;
    int defilement = 0;
};

class EcouteurEssai : public IOuvrageActuelListener {
public:
    void OuvrageActuelChange(int type) override { recus.push_back(type); }
    std::vector<int> recus;
};

// A work of a given type and genre, counting the words it is given.
class OuvrageEssai : public essais::OuvrageNeutre<CtrlDictionnaires> {
public:
    OuvrageEssai(IFenOuvrages *proprietaire, int type, int genre, int temporaire, bool disponible = true)
        : OuvrageNeutre(proprietaire), type(type), genre(genre), temporaire(temporaire), disponible(disponible)
    {
    }
    QorvDefs::eTypeDictionnaire DonneTypeOuvrage() const override
    {
        return static_cast<QorvDefs::eTypeDictionnaire>(type);
    }
    int DonneGenreOuvrage() const override { return genre; }
    int DonneGenreTemporaire() const override { return temporaire; }
    bool EstDisponible() const override { return disponible; }
    void PrendsMot(InterfaceRovavo_MotResultat const *mot, UniChaine const &) override
    {
        ++mots;
        RemplaceMot(mot);
    }
    void Reinitialise() override { ++reinitialisations; }

    int type, genre, temporaire;
    bool disponible;
    int mots = 0;
    int reinitialisations = 0;
};

// The dictionaries works set with test works after the definitions work, as
// each later work's issue puts its controller in its place.
class EnsembleEssai : public CtrlOuvragesDictionnaires {
public:
    EnsembleEssai(ContextePerso *contexte, IFenOuvrages *fenetre, IOuvrageActuelListener *ecouteur)
        : CtrlOuvragesDictionnaires(contexte, fenetre, ecouteur, nullptr)
    {
    }
    OuvrageEssai *Ajoute(int type, int genre = 0, int temporaire = 0, bool disponible = true)
    {
        auto *const o = new OuvrageEssai(this, type, genre, temporaire, disponible);
        AjouteOuvrage(o);
        return o;
    }
};

class OuvragesDefinitions : public ::testing::Test {
protected:
    void SetUp() override
    {
        contexte = soutien_quorvel::MoteurCorrecteur::Contexte();
        ASSERT_NE(contexte, nullptr);
        fenetre = std::make_unique<FenetreEssai>(contexte);
    }

    ContextePerso *contexte = nullptr;
    std::unique_ptr<FenetreEssai> fenetre;
};

ParametresLien Lien(std::initializer_list<std::pair<char const *, char const *>> paires)
{
    ParametresLien p;
    for (auto const &[cle, valeur] : paires)
        p[cle] = valeur;
    return p;
}

} // namespace

TEST_F(OuvragesDefinitions, UnNouveauControleurEtSesValeurs)
{
    CtrlDefinitionsLocutions ctrl(fenetre.get(), 17);
    EXPECT_EQ(ctrl.DonneZoom(), 100);
    EXPECT_TRUE(ctrl.DonneListe().empty());
    EXPECT_EQ(ctrl.DonneMotResultat(), nullptr);
    EXPECT_EQ(ctrl.DonneNoSelection(), 0);
    EXPECT_FALSE(ctrl.ASelection());
    EXPECT_EQ(ctrl.DonneTypeOuvrage(), QorvDefs::kDicoDefinitions);
    EXPECT_EQ(ctrl.DonneGenreOuvrage(), 0);
    EXPECT_TRUE(ctrl.AfficheVedette());
    ctrl.MetsAuxiliaire(1);
    EXPECT_EQ(ctrl.DonneGenreOuvrage(), 1);
    EXPECT_FALSE(ctrl.AfficheVedette());
    // Without a word there is no page, no forms line and no homographs.
    EXPECT_TRUE(ctrl.DonneXmlHomographes().EstVide());
    EXPECT_TRUE(ctrl.DonneListeFormesHtml(true).EstVide());
}

TEST_F(OuvragesDefinitions, LaMemeVarianteNeMarquePasARafraichir)
{
    OuvrageEssai ctrl(fenetre.get(), 2, 0, 0);
    EXPECT_FALSE(ctrl.EstARafraichir());
    ctrl.MetsVarianteContenu(XMLGenerateurOuvrage::VarianteContenu());
    EXPECT_FALSE(ctrl.EstARafraichir());
    ctrl.MetsVarianteContenu(XMLGenerateurOuvrage::VariantePhylactere());
    EXPECT_TRUE(ctrl.EstARafraichir());
}

TEST_F(OuvragesDefinitions, LaVedetteAfficheeDUneListeDeBlancs)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> const maison = MotReel(*contexte, u"maison", eLangue::Francais);
    ASSERT_NE(maison, nullptr);
    OuvrageEssai ctrl(fenetre.get(), 2, 0, 0);
    ctrl.PrendsMot(maison.get(), UniChaine());
    ctrl.MetsListe({UniChaine(u"  \t ")}, 0);
    EXPECT_EQ(ctrl.DonneVedetteAffichee(), UniChaine(u"maison"));
    ctrl.MetsListe({UniChaine(u"  une   maison ")}, 0);
    EXPECT_EQ(ctrl.DonneVedetteAffichee(), UniChaine(u"une   maison"));
}

TEST_F(OuvragesDefinitions, LaLangueDesLiensDansLesEtatsEtLActionMotClique)
{
    // The link's "langue": "en" 2 and "fr" 1 in both; any other value 1 for a
    // clicked word and 2 in a link's state.
    struct Cas {
        char const *langue;
        eLangue etat;
        int clic;
    };
    for (Cas const c : {Cas{"en", eLangue::Anglais, 2}, Cas{"fr", eLangue::Francais, 1}, Cas{"de", eLangue::Anglais, 1}}) {
        OuvrageEssai ctrl(fenetre.get(), 2, 0, 0);
        EtatUnique const etat(ctrl.CreeEtatPourLien(Lien({{"mot", "  grande   maison "}, {"langue", c.langue}})));
        EXPECT_EQ(etat->OptionRecherche.Langue, c.etat) << c.langue;
        EXPECT_EQ(etat->ChaineCourante, UniChaine(u"grande   maison"));
        EXPECT_EQ(etat->TypeDictionnaire, 0);

        // The clicked word is searched in the language the link names.
        class CtrlClic : public OuvrageEssai {
        public:
            using OuvrageEssai::OuvrageEssai;
            void ChercheVedette(UniChaine const &v, InterfaceRovavo_MotResultat const *, int l) override
            {
                vedette = v;
                langue = l;
            }
            UniChaine vedette;
            int langue = -1;
        } clic(fenetre.get(), 2, 0, 0);
        EXPECT_TRUE(clic.ExecuterActionQorvdico(kActionMotCliquay,
                                                Lien({{"mot", "maison"}, {"contexte", "la maison"}, {"langue", c.langue}})));
        EXPECT_EQ(clic.langue, c.clic) << c.langue;
        EXPECT_EQ(clic.vedette, UniChaine(u"maison"));
    }
    // Without "mot" or "contexte" a clicked word is not handled; the phonetic
    // switch always is; any other action is left to the caller.
    OuvrageEssai ctrl(fenetre.get(), 2, 0, 0);
    EXPECT_FALSE(ctrl.ExecuterActionQorvdico(kActionMotCliquay, Lien({{"mot", "maison"}})));
    EXPECT_FALSE(ctrl.ExecuterActionQorvdico(kActionMotCliquay, Lien({{"contexte", "la maison"}})));
    EXPECT_TRUE(ctrl.ExecuterActionQorvdico(kActionBasculePhonetique, {}));
    EXPECT_FALSE(ctrl.ExecuterActionQorvdico(kActionGuides, {}));
}

TEST_F(OuvragesDefinitions, UnLienParSonFragmentOuUnFragmentInconnu)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> const maison = MotReel(*contexte, u"maison", eLangue::Francais);
    ASSERT_NE(maison, nullptr);
    UniChaine const fragment = maison->DonneFragmentEncoday(false);
    OuvrageEssai ctrl(fenetre.get(), 2, 0, 0);
    ParametresLien p = Lien({{"ouvrage", "etymologie"}});
    p["fragment"] = fragment.DonneUTF8().get();
    EtatUnique const etat(ctrl.CreeEtatPourLien(p));
    EXPECT_EQ(etat->TypeDictionnaire, QorvDefs::kDicoDefinitions);
    EXPECT_EQ(etat->FragmentEncoday, fragment);
    EXPECT_EQ(etat->ChaineCourante, UniChaine(u"maison"));
    EXPECT_FALSE(etat->IdFlexion.EstVide());
    // A fragment the engine does not know leaves only the work type.
    EtatUnique const inconnu(ctrl.CreeEtatPourLien(Lien({{"ouvrage", "synonymes"}, {"fragment", "%%zz"}})));
    EXPECT_EQ(inconnu->TypeDictionnaire, QorvDefs::kDicoSynonymes);
    EXPECT_TRUE(inconnu->FragmentEncoday.EstVide());
    EXPECT_TRUE(inconnu->ChaineCourante.EstVide());
}

TEST_F(OuvragesDefinitions, LesFormesEtLesMotsDansLeContexte)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> const maisons = MotReel(*contexte, u"maisons", eLangue::Francais);
    std::unique_ptr<InterfaceRovavo_MotResultat> const houses = MotReel(*contexte, u"houses", eLangue::Anglais);
    ASSERT_NE(maisons, nullptr);
    ASSERT_NE(houses, nullptr);
    for (InterfaceRovavo_MotResultat const *mot : {maisons.get(), houses.get()}) {
        CtrlDefinitionsLocutions ctrl(fenetre.get(), 17);
        ctrl.PrendsMot(mot, UniChaine());
        int index = -1;
        std::vector<UniChaine> formes;
        ctrl.IdentifieMotDansContexte(mot, index, formes);
        ASSERT_FALSE(formes.empty());
        EXPECT_EQ(index, 0);
        // The form the caller wrote first, then the entry's dictionary form.
        EXPECT_EQ(formes.front(), mot->ChaineMot());
        EXPECT_EQ(formes.back(), mot->FormeCanonique());
        EXPECT_NE(formes.front(), formes.back());
    }
    // A list of several words offers them all.
    OuvrageEssai ctrl(fenetre.get(), 2, 0, 0);
    ctrl.MetsListe({UniChaine(u"logis"), UniChaine(u"demeure")}, 1);
    int index = -1;
    std::vector<UniChaine> formes;
    ctrl.IdentifieMotDansContexte(nullptr, index, formes);
    EXPECT_EQ(formes, (std::vector<UniChaine>{UniChaine(u"logis"), UniChaine(u"demeure")}));
}

TEST_F(OuvragesDefinitions, LesPagesDeHouseEtDeMaison)
{
    struct Cas {
        char16_t const *mot;
        eLangue langue;
        char16_t const *attendu; // a text the page must hold
        int minimum;             // definitions at least
    };
    for (Cas const c : {Cas{u"house", eLangue::Anglais, u"dwelling", 3}, Cas{u"maison", eLangue::Francais, u"house", 1}}) {
        std::unique_ptr<InterfaceRovavo_MotResultat> const mot = MotReel(*contexte, c.mot, c.langue);
        ASSERT_NE(mot, nullptr);
        fenetre->journal.clear();
        CtrlDefinitionsLocutions ctrl(fenetre.get(), 17);
        ctrl.PrendsMot(mot.get(), UniChaine());
        EXPECT_EQ(fenetre->journal, QStringList{QStringLiteral("Prepare")});
        ASSERT_NE(ctrl.DonneGenerateur(), nullptr);
        EXPECT_TRUE(ctrl.RafraichisSiNecessaire());
        EXPECT_FALSE(ctrl.RafraichisSiNecessaire());
        EXPECT_EQ(fenetre->journal, (QStringList{QStringLiteral("Prepare"), QStringLiteral("Affiche")}));
        QString const page = QString(ctrl.DonneDonneesEtat());
        EXPECT_TRUE(page.contains(QString::fromUtf16(c.attendu))) << page.left(2000).toStdString();
        EXPECT_GE(ctrl.DonneNbDefinitions(), c.minimum) << UniChaine(c.mot);
        EXPECT_EQ(ctrl.DonneNoSelection(), ctrl.DonneNbDefinitions() + ctrl.DonneNbLocutions());
        EXPECT_TRUE(ctrl.ASelection());
        EXPECT_FALSE(ctrl.DonneTitrePage(UniChaine(), true).EstVide());
        EXPECT_TRUE(QString(ctrl.DonneListeFormesHtml(true)).startsWith(QStringLiteral("<b>")));
        // The state of the page: the window adds its scroll position.
        fenetre->defilement = 240;
        EtatUnique const etat(ctrl.CreeEtat());
        ASSERT_NE(dynamic_cast<EtatDefinitionsLocutions *>(etat.get()), nullptr);
        EXPECT_EQ(etat->Defilement, 240);
    }
}

TEST_F(OuvragesDefinitions, UnControleurAuxiliaireSuitUnLienDeBulle)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> const house = MotReel(*contexte, u"house", eLangue::Anglais);
    ASSERT_NE(house, nullptr);
    std::string const fragment = house->DonneFragmentEncoday(false).DonneUTF8().get();
    // The generator's parameters are a query of their own, whose fragment is
    // escaped once more.
    auto parametresGenerateur = [](UniChaine const &f) {
        UniChaine const une = f.DonneChaineEchappayPourcent(UniChaine(), UniChaine());
        return "leFragment=" + std::string(une.DonneChaineEchappayPourcent(UniChaine(), UniChaine()).DonneUTF8().get());
    };
    CtrlDefinitionsLocutions bulle(fenetre.get(), 17);
    // The bubble's own link ("phylactere") names the word in its generator's
    // parameters; the controller becomes a bubble's, with the word's definitions.
    EXPECT_FALSE(bulle.ExecuterActionQorvdico(
        kActionPhylactere, Lien({{"parametresGenerateur", parametresGenerateur(house->DonneFragmentEncoday(false)).c_str()}})));
    EXPECT_EQ(bulle.EstAuxiliaire(), 1);
    EXPECT_EQ(bulle.DonneTypeContenu(), 1);
    ASSERT_NE(bulle.DonneMotResultat(), nullptr);
    EXPECT_EQ(bulle.DonneMotResultat()->ChaineMot(), UniChaine(u"house"));
    EXPECT_TRUE(bulle.RafraichisSiNecessaire());
    EXPECT_TRUE(QString(bulle.DonneDonneesEtat()).contains(QStringLiteral("dwelling")));

    // A link naming several fragments keeps them and shows one result without
    // looking a word up.
    CtrlDefinitionsLocutions plusieurs(fenetre.get(), 17);
    plusieurs.ExecuterActionQorvdico(kActionPhylactere,
                                     Lien({{"parametresGenerateur",
                                            parametresGenerateur(house->DonneFragmentEncoday(false) + UniChaine(u",abc"))
                                                .c_str()}}));
    EXPECT_EQ(plusieurs.DonneTypeContenu(), 1);
    EXPECT_FALSE(plusieurs.DonneFragmentsBulle().EstVide());
    EXPECT_EQ(plusieurs.DonneMotResultat(), nullptr);
    plusieurs.CalculeNbResultats();
    EXPECT_EQ(plusieurs.DonneNoSelection(), 1);

    // An auxiliary controller takes a word a link of its pane names.
    CtrlDefinitionsLocutions volet(fenetre.get(), 1);
    volet.MetsAuxiliaire(1);
    ParametresLien p = Lien({{"ouvrage", "definitions"}});
    p["fragment"] = fragment;
    EXPECT_TRUE(volet.ExecuterActionQorvdico(kActionChangementContenu, p));
    ASSERT_NE(volet.DonneMotResultat(), nullptr);
    EXPECT_GE(volet.DonneNoSelection(), 1);
    p["afficheurPrincipal"] = "vrai";
    EXPECT_FALSE(volet.ExecuterActionQorvdico(kActionChangementContenu, p));
    // The definitions work itself leaves such links to the window.
    CtrlDefinitionsLocutions travail(fenetre.get(), 17);
    p.erase("afficheurPrincipal");
    EXPECT_FALSE(travail.ExecuterActionQorvdico(kActionChangementContenu, p));
}

TEST_F(OuvragesDefinitions, LaRechercheDUneVedetteAvecApostrophe)
{
    struct Cas {
        char16_t const *vedette;
        char16_t const *mot; // the word taken; empty: none
    };
    for (Cas const c : {Cas{u"maison", u"maison"}, Cas{u"j'ordinateur", u"ordinateur"}, Cas{u"aujourd'hui", u"aujourd'hui"},
                        Cas{u"maison'", u""}}) {
        CtrlDefinitionsLocutions ctrl(fenetre.get(), 17);
        ctrl.ChercheVedette(UniChaine(c.vedette), nullptr, static_cast<int>(eLangue::Francais));
        if (*c.mot == 0) {
            EXPECT_EQ(ctrl.DonneMotResultat(), nullptr) << UniChaine(c.vedette);
            continue;
        }
        ASSERT_NE(ctrl.DonneMotResultat(), nullptr) << UniChaine(c.vedette);
        EXPECT_EQ(ctrl.DonneMotResultat()->ChaineMot(), UniChaine(c.mot)) << UniChaine(c.vedette);
    }
}

TEST_F(OuvragesDefinitions, LeScriptDeMiseAJourArriveApresLActionEtPasSansControleur)
{
    auto ctrl = std::make_unique<CtrlDefinitionsLocutions>(fenetre.get(), 17);
    EXPECT_TRUE(ctrl->ExecuterActionQorvdico(kActionJavaScriptMajDynamique, {}));
    EXPECT_TRUE(fenetre->journal.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(fenetre->journal.size(), 1);
    // A controller gone before its block runs is not reached.
    fenetre->journal.clear();
    EXPECT_TRUE(ctrl->ExecuterActionQorvdico(kActionJavaScriptMajDynamique, {}));
    ctrl.reset();
    QCoreApplication::processEvents();
    EXPECT_TRUE(fenetre->journal.isEmpty());
}

TEST_F(OuvragesDefinitions, ChoisirUnOuvrage)
{
    EcouteurEssai ecouteur;
    EnsembleEssai ensemble(contexte, fenetre.get(), &ecouteur);
    ASSERT_FALSE(ensemble.DonneListe().empty());
    CtrlDictionnaires *const definitions = ensemble.DonneListe().front();
    EXPECT_EQ(definitions->DonneTypeOuvrage(), QorvDefs::kDicoDefinitions);
    EXPECT_EQ(ensemble.DonneOuvrageCourant(), definitions);
    OuvrageEssai *const illustrations = ensemble.Ajoute(QorvDefs::kDicoIllustrations, 0, 0, false);
    OuvrageEssai *const synonymes = ensemble.Ajoute(QorvDefs::kDicoLocutions);

    ensemble.ChoisisOuvrage(QorvDefs::kDicoLocutions);
    EXPECT_EQ(ensemble.DonneOuvrageCourant(), synonymes);
    ensemble.ChoisisOuvrage(0);
    EXPECT_EQ(ensemble.DonneOuvrageCourant(), definitions);
    // A work the list lacks (every named type has its work now: a number no
    // work has), or one that cannot show the word, gives the definitions, and
    // the listener is told the work that is shown.
    constexpr int kTypeSansOuvrage = 11;
    ensemble.ChoisisOuvrage(QorvDefs::kDicoLocutions);
    ensemble.ChoisisOuvrage(kTypeSansOuvrage);
    EXPECT_EQ(ensemble.DonneOuvrageCourant(), definitions);
    ensemble.ChoisisOuvrage(QorvDefs::kDicoLocutions);
    ensemble.ChoisisOuvrage(QorvDefs::kDicoIllustrations);
    EXPECT_EQ(ensemble.DonneOuvrageCourant(), definitions);
    EXPECT_EQ(ecouteur.recus, (std::vector<int>{4, 17, 4, 17, 4, 17}));
    EXPECT_FALSE(ensemble.EstOuvrageListe(illustrations));
    EXPECT_TRUE(ensemble.EstOuvrageListe(synonymes));
    EXPECT_FALSE(ensemble.EstOuvrageListe(nullptr));
    EXPECT_EQ(ensemble.DonneCtrlOuvrage(QorvDefs::kDicoLocutions), synonymes);
    EXPECT_EQ(ensemble.DonneCtrlOuvrage(kTypeSansOuvrage), nullptr);
    EXPECT_EQ(ensemble.DonneNoSelectionOuvrage(kTypeSansOuvrage), 0);
}

TEST_F(OuvragesDefinitions, LeMemeMotNEstPasReprisSaufSiForce)
{
    EnsembleEssai ensemble(contexte, fenetre.get(), nullptr);
    OuvrageEssai *const synonymes = ensemble.Ajoute(QorvDefs::kDicoLocutions);
    OuvrageEssai *const encyclopedie = ensemble.Ajoute(QorvDefs::kDicoEncyclopedie, 2, 1);
    OuvrageEssai *const rimes = ensemble.Ajoute(QorvDefs::kDicoRimes);
    std::unique_ptr<InterfaceRovavo_MotResultat> const maison = MotReel(*contexte, u"maison", eLangue::Francais);
    ASSERT_NE(maison, nullptr);
    ensemble.ChoisisOuvrage(QorvDefs::kDicoLocutions);
    InterfaceRovavo_OptionRecherche const options;
    ensemble.PrendsMot(maison.get(), UniChaine(), options, false);
    EXPECT_EQ(synonymes->mots, 1);
    EXPECT_EQ(rimes->mots, 1);
    EXPECT_EQ(rimes->reinitialisations, 1);
    EXPECT_EQ(synonymes->reinitialisations, 0);
    ensemble.PrendsMot(maison.get(), UniChaine(), options, false);
    EXPECT_EQ(synonymes->mots, 1) << "the current work keeps the same word";
    EXPECT_EQ(rimes->mots, 2);
    ensemble.PrendsMot(maison.get(), UniChaine(), options, true);
    EXPECT_EQ(synonymes->mots, 2);
    // The auxiliary definitions controllers are not given the word.
    EXPECT_EQ(ensemble.DonneDefinitionsBulle()->DonneMotResultat(), nullptr);
    EXPECT_EQ(ensemble.DonneDefinitionsBulle()->DonneGenreOuvrage(), 1);
    EXPECT_EQ(ensemble.DonneDefinitionsSecondaires()->DonneTypeOuvrage(), QorvDefs::kDicoLocutions);
    EXPECT_EQ(ensemble.DonneDefinitionsSynonymes()->DonneTypeOuvrage(), QorvDefs::kDicoDefinitions);
    // A multi-word expression clears every work but the current one (the
    // unknown-word page) and the encyclopedia.
    int const avant = encyclopedie->mots;
    ensemble.PrendsMot(maison.get(), UniChaine(), options, true);
    EXPECT_NE(rimes->DonneMotResultat(), nullptr);
    std::unique_ptr<InterfaceRovavo_MotResultat> multi(maison->Clone());
    if (auto *impl = dynamic_cast<MotResultatImpl *>(multi.get())) {
        // The engine marks a multi-word expression in the format mask, which a
        // result found as a word lacks.
        struct Acces : MotResultatImpl {
            static uint32_t MotResultatImpl::*Masque() { return &Acces::masqueFormat; }
        };
        impl->*Acces::Masque() |= 0x200u;
        ensemble.PrendsMot(multi.get(), UniChaine(), options, true);
        // It is shown on the unknown-word page, which becomes the current work.
        EXPECT_EQ(ensemble.DonneTypeOuvrageCourant(), QorvDefs::kDicoMotInconnu);
        EXPECT_EQ(rimes->DonneMotResultat(), nullptr);
        EXPECT_EQ(synonymes->DonneMotResultat(), nullptr);
        EXPECT_EQ(encyclopedie->mots, avant + 2);
        EXPECT_NE(encyclopedie->DonneMotResultat(), nullptr);
    }
}

TEST_F(OuvragesDefinitions, OuvragesTemporairesEtOuvrageMemorise)
{
    EcouteurEssai ecouteur;
    EnsembleEssai ensemble(contexte, fenetre.get(), &ecouteur);
    // The set's own encyclopedia (a temporary work that is listed) and search
    // (a temporary work never listed).
    CtrlDictionnaires *const encyclopedie = ensemble.DonneCtrlOuvrage(QorvDefs::kDicoEncyclopedie);
    ASSERT_NE(encyclopedie, nullptr);
    ASSERT_EQ(encyclopedie->DonneGenreOuvrage(), 2);
    CtrlDictionnaires *const recherche = ensemble.DonneCtrlOuvrage(QorvDefs::kDicoRechercheAvancee);
    ASSERT_NE(recherche, nullptr);
    CtrlDictionnaires *const definitions = ensemble.DonneListe().front();
    std::unique_ptr<InterfaceRovavo_MotResultat> const maison = MotReel(*contexte, u"maison", eLangue::Francais);
    ASSERT_NE(maison, nullptr);

    // Choosing the encyclopedia lists it once; a new word removes it again.
    ensemble.ChoisisOuvrage(QorvDefs::kDicoEncyclopedie);
    ensemble.ChoisisOuvrage(QorvDefs::kDicoEncyclopedie);
    EXPECT_EQ(ensemble.DonneOuvragesTemporaires(), std::vector<CtrlDictionnaires *>{encyclopedie});
    EXPECT_TRUE(ensemble.EstOuvrageListe(encyclopedie));
    EXPECT_EQ(ensemble.DonneTypeOuvrageMemorise(), QorvDefs::kDicoDefinitions);
    ensemble.PrendsMot(maison.get(), UniChaine(), InterfaceRovavo_OptionRecherche(), false);
    EXPECT_TRUE(ensemble.DonneOuvragesTemporaires().empty());
    EXPECT_FALSE(ensemble.EstOuvrageListe(encyclopedie));

    // Leaving the definitions for the search remembers them; going back makes
    // them current and forgets it.
    ensemble.ChoisisOuvrage(QorvDefs::kDicoDefinitions);
    ensemble.ChoisisOuvrage(QorvDefs::kDicoRechercheAvancee);
    EXPECT_EQ(ensemble.DonneOuvrageCourant(), recherche);
    EXPECT_EQ(ensemble.DonneTypeOuvrageMemorise(), QorvDefs::kDicoDefinitions);
    EXPECT_FALSE(ensemble.EstOuvrageListe(recherche));
    ecouteur.recus.clear();
    ensemble.RetourneOuvrageMemorise(false);
    EXPECT_EQ(ensemble.DonneOuvrageCourant(), definitions);
    EXPECT_EQ(ensemble.DonneTypeOuvrageMemorise(), 0);
    EXPECT_EQ(ecouteur.recus, std::vector<int>{0});
}

TEST_F(OuvragesDefinitions, LaSourceDeLHistoriqueEtLesResumes)
{
    EnsembleEssai ensemble(contexte, fenetre.get(), nullptr);
    std::unique_ptr<InterfaceRovavo_MotResultat> const house = MotReel(*contexte, u"house", eLangue::Anglais);
    ASSERT_NE(house, nullptr);
    ensemble.PrendsMot(house.get(), UniChaine(), InterfaceRovavo_OptionRecherche(), false);
    EtatUnique const etat(ensemble.CreeEtatCourant());
    ASSERT_NE(etat, nullptr);
    EXPECT_NE(dynamic_cast<EtatDefinitionsLocutions *>(etat.get()), nullptr);
    EXPECT_EQ(etat->TypeDictionnaire, QorvDefs::kDicoDefinitions);
    ensemble.OublieEtatCourant(etat.get());
    EXPECT_EQ(ensemble.CreeEtatCourant(), nullptr);
    ensemble.ChoisisOuvrage(0);
    EtatUnique const encore(ensemble.CreeEtatCourant());
    EXPECT_NE(encore, nullptr);
    // The titles of the works by type (none for a type no work has), and the
    // summaries' table.
    constexpr int kTypeSansOuvrage = 11;
    EXPECT_FALSE(ensemble.DonneTitrePourType(QorvDefs::kDicoDefinitions, UniChaine(u"house")).EstVide());
    EXPECT_TRUE(ensemble.DonneTitrePourType(kTypeSansOuvrage, UniChaine(u"house")).EstVide());
    EXPECT_FALSE(ensemble.DonneNomOuvragePourType(QorvDefs::kDicoDefinitions).EstVide());
    EXPECT_TRUE(ensemble.DonneNomOuvragePourType(kTypeSansOuvrage).EstVide());
    struct CasResume {
        int resume;
        int ouvrage;
    };
    for (CasResume const c : {CasResume{3, 2}, CasResume{4, 3}, CasResume{10, 13}, CasResume{13, 17}, CasResume{14, 20},
                              CasResume{1, 0}, CasResume{2, 0}, CasResume{7, 0}, CasResume{15, 0}})
        EXPECT_EQ(CtrlOuvragesDictionnaires::TypeOuvragePourResume(c.resume, true), c.ouvrage) << c.resume;
    EXPECT_EQ(CtrlOuvragesDictionnaires::TypeOuvragePourResume(12, true), QorvDefs::kDicoIllustrations);
    EXPECT_EQ(CtrlOuvragesDictionnaires::TypeOuvragePourResume(12, false), 0);
    ensemble.MetsAJourResumes(nullptr);
}

TEST_F(OuvragesDefinitions, LesHomographesEnXml)
{
    // "porte" is a noun and a verb form: its homographs are listed without the
    // word itself, each attribute escaped.
    std::unique_ptr<InterfaceRovavo_MotResultat> const porte = MotReel(*contexte, u"porte", eLangue::Francais, "nom");
    ASSERT_NE(porte, nullptr);
    CtrlDefinitionsLocutions ctrl(fenetre.get(), 17);
    ctrl.MetsOptionAffichage(static_cast<int>(eLangue::Francais));
    ctrl.PrendsMot(porte.get(), UniChaine());
    QString const xml = QString(ctrl.DonneXmlHomographes());
    ASSERT_TRUE(xml.startsWith(QStringLiteral("<homographes><homographe "))) << xml.toStdString();
    EXPECT_TRUE(xml.endsWith(QStringLiteral("</homographes>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("formeCanonique=\"porter\""))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("perso=\"faux\"")));
    EXPECT_FALSE(xml.contains(QStringLiteral("categ_courte=\"nom\""))) << xml.toStdString();
    // A word with a single homograph gives none.
    std::unique_ptr<InterfaceRovavo_MotResultat> const seul = MotReel(*contexte, u"aujourd'hui", eLangue::Francais);
    ASSERT_NE(seul, nullptr);
    ctrl.PrendsMot(seul.get(), UniChaine());
    EXPECT_TRUE(ctrl.DonneXmlHomographes().EstVide()) << ctrl.DonneXmlHomographes();
}

TEST_F(OuvragesDefinitions, UnEtatRetabliRendSesLocutionsEtSesFragments)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> const maison = MotReel(*contexte, u"maison", eLangue::Francais);
    ASSERT_NE(maison, nullptr);
    CtrlDefinitionsLocutions ctrl(fenetre.get(), 17);
    ctrl.PrendsMot(maison.get(), UniChaine());
    ctrl.RafraichisSiNecessaire();
    EtatDefinitionsLocutions etat;
    etat.TypeDictionnaire = 17;
    etat.Chaines[0] = u"maison de campagne";
    etat.FragmentsMotsASurligner = {maison->DonneFragmentEncoday(false), UniChaine(u"inconnu")};
    // Through the saved text, as the history file gives it back.
    EtatUnique const relu(CreeEtatDepuisXml(*contexte, etat.DonneXml()));
    ASSERT_NE(relu, nullptr);
    auto const *const def = dynamic_cast<EtatDefinitionsLocutions const *>(relu.get());
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->FragmentsMotsASurligner, etat.FragmentsMotsASurligner);
    fenetre->journal.clear();
    ctrl.RetablisEtat(relu.get());
    EXPECT_EQ(ctrl.DonneTexteLocution(), UniChaine(u"maison de campagne"));
    EXPECT_EQ(ctrl.DonneListe(), std::vector<UniChaine>{UniChaine(u"maison de campagne")});
    EXPECT_TRUE(ctrl.EstARafraichir());
    EXPECT_EQ(fenetre->journal, QStringList{QStringLiteral("Retablis")});
    EXPECT_TRUE(ctrl.RafraichisSiNecessaire());
}

TEST_F(OuvragesDefinitions, SansMotNiGenerateurUnePageVide)
{
    std::unique_ptr<InterfaceRovavo_MotResultat> const house = MotReel(*contexte, u"house", eLangue::Anglais);
    ASSERT_NE(house, nullptr);
    CtrlDefinitionsLocutions ctrl(fenetre.get(), 17);
    ctrl.PrendsMot(house.get(), UniChaine());
    ASSERT_TRUE(ctrl.RafraichisSiNecessaire());
    ASSERT_FALSE(ctrl.DonneDonneesEtat().EstVide());
    // No word: the word emptied in place, no generator, counts 0, an empty page
    // that the owner is still told about.
    fenetre->journal.clear();
    ctrl.PrendsMot(nullptr, UniChaine());
    EXPECT_EQ(ctrl.DonneMotResultat(), nullptr);
    EXPECT_EQ(ctrl.DonneGenerateur(), nullptr);
    EXPECT_EQ(ctrl.DonneNoSelection(), 0);
    EXPECT_TRUE(ctrl.RafraichisSiNecessaire());
    EXPECT_TRUE(ctrl.DonneDonneesEtat().EstVide());
    EXPECT_TRUE(ctrl.DonneContenuTexte().EstVide());
    EXPECT_EQ(fenetre->journal, (QStringList{QStringLiteral("Prepare"), QStringLiteral("Affiche")}));
    // Another content variant drops the generator: the page stays empty until
    // the next word.
    ctrl.PrendsMot(house.get(), UniChaine());
    ASSERT_NE(ctrl.DonneGenerateur(), nullptr);
    ctrl.MetsVarianteContenu(XMLGenerateurOuvrage::VarianteDiaporama());
    EXPECT_EQ(ctrl.DonneGenerateur(), nullptr);
    EXPECT_TRUE(ctrl.DonneDonneesEtat().EstVide());
    // A diaporama page's title is its text alone.
    EXPECT_EQ(ctrl.DonneTitrePage(UniChaine(u"house"), false), UniChaine(u"house"));
}
