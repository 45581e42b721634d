// The controller's construction beyond the engine (no engine at all, the prism
// settings, the favourites, the margin markers and the rephrasing
// controller), the marks and redraws that wait for the window, the shift of
// the recorded intervals, the folder settings of a folder correction, and the
// display work around a sentence an engine worker holds back.

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Quorvel/corrector/GestionnaireDeCorrecteurs.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/ElementLDD.h"
#include "Quorvel/detections/GestionnaireMarqueurs.h"
#include "Quorvel/shell-windows/MetaInfoMultiDoc.h"
#include "Quorvel/preferences/CtrlJeuxDeReglages.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/rephrasing/CtrlReformulation.h"
#include "Quorvel/tests/soutien/AgentTexteurEssai.h"
#include "Quorvel/tests/soutien/AttenteCorrecteur.h"
#include "Quorvel/tests/soutien/FenCorrecteurEnregistreuse.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libcorekit/foundation/ListeTDePtr.h"
#include "libcorekit/settings/Adaptateur1.h"
#include "libcorekit/settings/PrefsGeneralesQt.h"
#include "libparlance/results/ConteneurTexte.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/results/IterateursTexte.h"
#include "libparlance/types/Phrase.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"

using soutien_quorvel::AgentTexteurEssai;
using soutien_quorvel::FenCorrecteurEnregistreuse;
using soutien_quorvel::MoteurCorrecteur;

namespace {

std::u16string const kTexte = u"Le chat dort sur le tapis. Les enfant jouent dans le jardin. Il fait beau aujourd'hui."
                              u"\nUn nouveau paragraphe commence ici. Il contient deux phrases.";

// A window that also notes whether the controller had its own-edit mark set
// when an underline moved or an attribute changed.
class FenetreGardee : public FenCorrecteurEnregistreuse {
public:
    CtrlCorrecteur *ctrl = nullptr;
    std::vector<bool> gardes;
    void DeplaceSouligne(Souligne *souligne, int debut, int fin) override
    {
        gardes.push_back(ctrl != nullptr && ctrl->modificationInterne);
        FenCorrecteurEnregistreuse::DeplaceSouligne(souligne, debut, fin);
    }
    void ChangeAttributTexte(int position, int longueur, int genre) override
    {
        gardes.push_back(ctrl != nullptr && ctrl->modificationInterne);
        FenCorrecteurEnregistreuse::ChangeAttributTexte(position, longueur, genre);
    }
};

// A gate an engine worker waits at before it analyses the sentence of a rank.
class Retenue {
public:
    void Ferme(uint32_t rangRetenu)
    {
        std::lock_guard l(mutex);
        rang = rangRetenu;
        ouverte = false;
    }
    void Ouvre()
    {
        {
            std::lock_guard l(mutex);
            ouverte = true;
        }
        condition.notify_all();
    }
    void AttendsSi(uint32_t rangPhrase)
    {
        std::unique_lock l(mutex);
        if (rangPhrase != rang)
            return;
        ++nbEnAttente;
        condition.wait(l, [this] { return ouverte; });
        --nbEnAttente;
    }
    int NbEnAttente()
    {
        std::lock_guard l(mutex);
        return nbEnAttente;
    }

private:
    std::mutex mutex;
    std::condition_variable condition;
    bool ouverte = true;
    uint32_t rang = UINT32_MAX;
    int nbEnAttente = 0;
};

// A controller whose engine workers wait at the gate for one sentence.
class CtrlRetenant : public CtrlCorrecteur {
public:
    CtrlRetenant(ContextePerso &contexte, Retenue &retenue) : CtrlCorrecteur(contexte, false), retenue(retenue) {}
    // The engine stops (waiting for the held worker) before this class goes:
    // its workers call it through the engine's client interface.
    ~CtrlRetenant() override
    {
        if (ctrlCorr != nullptr)
            ctrlCorr->InterrompsLAnalyse();
    }
    bool PhraseAAnalyser(Phrase *phrase) override
    {
        if (phrase != nullptr)
            retenue.AttendsSi(phrase->DonneRang());
        return CtrlCorrecteur::PhraseAAnalyser(phrase);
    }
    Retenue &retenue;
};

class Construction : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(MoteurCorrecteur::Contexte(), nullptr);
        CtrlCorrecteur::MetsBudgetTrancheAnalyse(10);
    }
    void TearDown() override
    {
        retenue.Ouvre();
        Ferme();
        if (PrefsQt::InstanceSiExiste() != nullptr)
            PrefsQt::LibereInstance();
    }

    template <class C = CtrlCorrecteur, class... A> C &Ouvre(std::vector<std::u16string> const &zones, A &&...args)
    {
        agent = std::make_unique<AgentTexteurEssai>(zones);
        auto cree = std::make_unique<C>(*MoteurCorrecteur::Contexte(), std::forward<A>(args)...);
        C &ref = *cree;
        ctrl = std::move(cree);
        ctrl->fenetre = &fenetre;
        fenetre.ctrl = ctrl.get();
        fenetre.MetsCtrlCorrecteur(ctrl.get());
        GestionnaireDeCorrecteurs::Instance()->AjouteCtrlCorrecteur(ctrl.get());
        return ref;
    }
    void Ferme()
    {
        if (ctrl != nullptr)
            GestionnaireDeCorrecteurs::Instance()->RetireCtrlCorrecteur(ctrl.get());
        ctrl.reset();
        fenetre.ctrl = nullptr;
    }
    bool AttendsFinAffichage(int delaiMs = 60000) { return soutien_quorvel::AttendsFinAffichage(*ctrl, delaiMs); }

    Retenue retenue;
    FenetreGardee fenetre;
    std::unique_ptr<AgentTexteurEssai> agent;
    std::unique_ptr<CtrlCorrecteur> ctrl;
};

// ---- Construction ----

TEST_F(Construction, SansMoteurLeConstructeurLanceMoinsUn)
{
    // The loaded modules are taken out for the time of the test: with no
    // language at all no engine controller can be made.
    std::vector<LibparlanceAbs *> const modules = DonneModulesDeLangueCharges();
    ASSERT_FALSE(modules.empty());
    for (LibparlanceAbs *module : modules)
        ASSERT_TRUE(libparlance::RetireModuleEnProcessus(module));
    int code = 0;
    try {
        CtrlCorrecteur sansMoteur(*MoteurCorrecteur::Contexte(), true);
        ADD_FAILURE() << "constructed without engine";
    } catch (int lance) {
        code = lance;
    }
    for (LibparlanceAbs *module : modules)
        libparlance::EnregistreModuleEnProcessus(module);
    EXPECT_EQ(code, -1);
    // The folder correction lowered the budget before the engine failed.
    EXPECT_EQ(CtrlCorrecteur::BudgetTrancheAnalyse(), 6);
    // The modules are back: a controller is made again.
    CtrlCorrecteur::MetsBudgetTrancheAnalyse(10);
    CtrlCorrecteur avecMoteur(*MoteurCorrecteur::Contexte(), false);
    EXPECT_NE(avecMoteur.ctrlCorr, nullptr);
}

TEST_F(Construction, MarqueursReformulationFavorisEtNoeudCourant)
{
    CtrlCorrecteur &c = Ouvre({kTexte}, false);
    ASSERT_NE(c.gestionnaireMarqueurs, nullptr);
    EXPECT_TRUE(c.gestionnaireMarqueurs->DonneMarqueurs().empty());
    ASSERT_NE(c.reformulation, nullptr);
    // The rephrasing controller's weak self-reference is the controller's pointer.
    EXPECT_EQ(c.reformulation->DonneSoiMeme().lock(), c.reformulation);
    EXPECT_EQ(&c.reformulation->DonneCtrlCorrecteur(), &c);
    // No preferences: rephrasing is not offered.
    EXPECT_FALSE(c.reformulation->EstActive());
    // The rephrased-passage groupings exist and are the markers'.
    EXPECT_NE(c.conteneurTexte->regroupementReformulees, nullptr);
    EXPECT_NE(c.conteneurTexte->regroupementReformulationsEchouees, nullptr);
    EXPECT_NE(c.conteneurTexte->regroupementReformulationsVides, nullptr);
    // Without saved favourites: the defaults the engine knows, in their order.
    EXPECT_EQ(c.prismesFavoris, c.DonnePrismesFavorisParDefaut(false));
    EXPECT_EQ(c.prismesFavorisReformulation, c.DonnePrismesFavorisParDefaut(true));
    EXPECT_EQ(c.favorisCorrection.size(), c.prismesFavoris.size());
    for (Filtre const *prisme : c.prismesFavoris)
        EXPECT_TRUE(prisme->DonneId().EstValide());
    ASSERT_NE(c.noeudCourant, nullptr);
    // The markers survive a whole correction and go with the controller.
    c.AttacheTexteur(agent.get());
    ASSERT_TRUE(AttendsFinAffichage());
    // The current-node bit has the node rebuilt.
    fenetre.MetsVisible(true);
    c.noeudCourant->DonneNbEnfants();
    EXPECT_FALSE(c.noeudCourant->EstAReconstruire());
    c.TraiteChangementReglages(0x2000u);
    EXPECT_TRUE(c.noeudCourant->EstAReconstruire());
    Ferme();
}

TEST_F(Construction, AdaptateurDesPrismes)
{
    CtrlCorrecteur &c = Ouvre({kTexte}, false);
    std::unique_ptr<Adaptateur1> adaptateur(c.CreeAdaptateurPrismes());
    ASSERT_NE(adaptateur, nullptr);
    EXPECT_EQ(QString(adaptateur->Cle()), QStringLiteral("prismes"));
    // The statistics prism and the corrections' own views store nothing.
    Filtre const *statistiques = FiltrePourId(IdPrisme(ePrismeStatistiques));
    ASSERT_NE(statistiques, nullptr);
    EXPECT_EQ(c.CreeAdaptateurNoeudPrisme(statistiques), nullptr);
    EXPECT_EQ(c.CreeAdaptateurNoeudPrisme(nullptr), nullptr);
    // Saved, changed, read again: the check states come back in place.
    PrefsGeneralesQt const sauve = adaptateur->InterneVersNatif(nullptr);
    ASSERT_FALSE(c.etatsCochePrismes.empty());
    std::map<IdPrisme, uint8_t> const avant = c.etatsCochePrismes;
    for (auto &[id, etat] : c.etatsCochePrismes)
        etat = etat != 0 ? 0 : 1;
    EXPECT_TRUE(adaptateur->NatifVersInterne(sauve, nullptr));
    int lus = 0;
    for (auto const &[id, etat] : avant)
        if (c.etatsCochePrismes.at(id) == etat)
            ++lus;
    EXPECT_GT(lus, 0);
    // A stray byte becomes a tick.
    c.etatsCochePrismes.begin()->second = 7;
    c.HarmoniseEtatsCochePrismes(Prisme::DonneRacinePrismes());
    for (auto const &[id, etat] : c.etatsCochePrismes)
        EXPECT_LE(etat, 1);
}

TEST_F(Construction, ListesDeFavorisLuesEtSauvees)
{
    nbk::ListeTDePtr liste;
    liste.Ajoute(new UniChaine(u"Correction_Style"));
    liste.Ajoute(new UniChaine(u"Inconnu_Introuvable"));
    for (bool reformulation : {false, true}) {
        std::unique_ptr<Adaptateur1> adaptateur(CtrlCorrecteur::CreeAdaptateurPrismesFavoris(liste, reformulation));
        PrefsGeneralesQt const natif = adaptateur->InterneVersNatif(nullptr);
        EXPECT_TRUE(natif.Existe(UniChaine(reformulation ? u"favoris/filtresReformulation" : u"favoris/filtresFavoris4")));
        nbk::ListeTDePtr relue;
        std::unique_ptr<Adaptateur1> lecteur(CtrlCorrecteur::CreeAdaptateurPrismesFavoris(relue, reformulation));
        EXPECT_TRUE(lecteur->NatifVersInterne(natif, nullptr));
        ASSERT_EQ(relue.Taille(), 2u);
        EXPECT_EQ(QString(*dynamic_cast<UniChaine *>(relue[0])), QStringLiteral("Correction_Style"));
        relue.VideEtTueObjets();
    }
    std::unique_ptr<Adaptateur1> v3(CtrlCorrecteur::CreeAdaptateurPrismesFavorisV3(liste));
    EXPECT_TRUE(v3->InterneVersNatif(nullptr).Existe(UniChaine(u"favoris/filtresFavoris3")));
    liste.VideEtTueObjets();
}

// ---- Margin markers ----

TEST_F(Construction, MarqueursDeMargeSurLesJetons)
{
    CtrlCorrecteur &c = Ouvre({kTexte}, false);
    c.AttacheTexteur(agent.get());
    ASSERT_TRUE(AttendsFinAffichage());
    using correcteur::incremental::IterateurJetonsTexte;
    using correcteur::incremental::IterateurPhrases;
    auto *conteneur = c.conteneurTexte;
    std::vector<IterateurPhrases> phrases;
    for (IterateurPhrases it = conteneur->DebutTexte(); it != conteneur->FinTexte(); ++it)
        phrases.push_back(it);
    ASSERT_GE(phrases.size(), 3u);
    GestionnaireMarqueurs &marqueurs = *c.gestionnaireMarqueurs;
    // Over three sentences; the middle one leaves, the marker keeps the others.
    IterateurJetonsTexte const debut = phrases[0].PremierJeton();
    IterateurJetonsTexte const fin = phrases[2].DernierJeton();
    marqueurs.CreeMarqueur(eTypeMarqueur::PassageAnglais, {debut, fin});
    ASSERT_EQ(marqueurs.DonneMarqueurs().size(), 1u);
    std::shared_ptr<Marqueur> const marqueur = marqueurs.DonneMarqueurs().front();
    c.marqueurCourant = marqueur.get();
    marqueur->MetsSelectionnay(true);
    marqueurs.OubliePhrase(phrases[1]);
    EXPECT_EQ(marqueurs.DonneMarqueurs().size(), 1u);
    // A marker of another kind is not the one the dissolved group removes.
    EXPECT_EQ(marqueurs.RetireMarqueur({debut, fin}, [](eTypeMarqueur t) { return t == eTypeMarqueur::Dialogue; }),
              nullptr);
    EXPECT_EQ(marqueurs.RetireMarqueur({debut, fin}, [](eTypeMarqueur t) { return t == eTypeMarqueur::PassageAnglais; }),
              marqueur);
    EXPECT_TRUE(marqueurs.DonneMarqueurs().empty());
    // It was the current one: the controller forgot it.
    EXPECT_EQ(c.marqueurCourant, nullptr);
    EXPECT_FALSE(marqueur->EstSelectionnay());
    // A reversed run and a run past the text make nothing.
    marqueurs.CreeMarqueur(eTypeMarqueur::Dialogue, {fin, debut});
    marqueurs.CreeMarqueur(eTypeMarqueur::Dialogue, {debut, IterateurJetonsTexte(conteneur->FinTexte(), 0)});
    EXPECT_TRUE(marqueurs.DonneMarqueurs().empty());
    // One sentence's marker goes when its sentence leaves.
    marqueurs.CreeMarqueur(eTypeMarqueur::Dialogue, {phrases[0].PremierJeton(), phrases[0].DernierJeton()});
    marqueurs.OubliePhrase(phrases[0]);
    EXPECT_TRUE(marqueurs.DonneMarqueurs().empty());
    uint8_t r = 0, v = 0, b = 0;
    Marqueur(eTypeMarqueur::ReformulationEchouay).DonneCouleur(r, v, b);
    EXPECT_EQ((std::array<int, 3>{r, v, b}), (std::array<int, 3>{255, 192, 189}));
    EXPECT_EQ(Marqueur(eTypeMarqueur::Dialogue).DonnePositionX(), 11);
    EXPECT_EQ(Marqueur(eTypeMarqueur::PassageFrancais).DonnePositionX(), 5);
}

// ---- Marks and redraws that wait for the window ----

TEST_F(Construction, MarquesEnAttente)
{
    CtrlCorrecteur &c = Ouvre({kTexte}, false);
    Souligne *souligne = reinterpret_cast<Souligne *>(&c);
    auto const marques = [&] {
        c.marquesEnAttente = {{2, 50, true, souligne, {}},
                              {-4, 3, false, nullptr, CouleurSurlignage::RVB(1, 2, 3)},
                              {0, 4, true, nullptr, {}}};
    };
    // The window's text is empty: every record is skipped, the list still emptied.
    fenetre.MetsTexte(QString());
    marques();
    fenetre.ViderJournal();
    c.AppliqueMarquesEnAttente();
    EXPECT_TRUE(c.marquesEnAttente.empty());
    EXPECT_FALSE(fenetre.ARecu(QStringLiteral("DeplaceSouligne")));
    EXPECT_FALSE(fenetre.ARecu(QStringLiteral("AjouteSurlignement")));
    // Cut to the text; the underline moved under the own-edit mark.
    fenetre.MetsTexte(QStringLiteral("0123456789"));
    marques();
    fenetre.ViderJournal();
    fenetre.gardes.clear();
    c.AppliqueMarquesEnAttente();
    EXPECT_TRUE(fenetre.Journal().contains(QStringLiteral("DeplaceSouligne 2 10")));
    EXPECT_TRUE(fenetre.ARecu(QStringLiteral("AjouteSurlignement 0 3 1 1 2 3")));
    EXPECT_EQ(fenetre.gardes, std::vector<bool>{true});
    EXPECT_FALSE(c.modificationInterne);
    EXPECT_TRUE(c.marquesEnAttente.empty());
}

TEST_F(Construction, AttributDeTexteEtRedessinsEnAttente)
{
    CtrlCorrecteur &c = Ouvre({kTexte}, false);
    fenetre.MetsTexte(QStringLiteral("0123456789"));
    struct Cas {
        int debut, longueur;
        bool applique;
    };
    for (Cas const cas : {Cas{0, 10, true}, Cas{3, 2, true}, Cas{5, 6, false}, Cas{-1, 2, false}, Cas{10, 0, true}}) {
        SCOPED_TRACE(cas.debut * 100 + cas.longueur);
        fenetre.ViderJournal();
        fenetre.gardes.clear();
        c.ChangeAttributTexte(cas.debut, cas.longueur, 3);
        EXPECT_EQ(fenetre.ARecu(QStringLiteral("ChangeAttributTexte")), cas.applique);
        EXPECT_EQ(fenetre.gardes, cas.applique ? std::vector<bool>{true} : std::vector<bool>{});
    }
    // Redraws: with no shown display a pair throws, and the set is emptied
    // all the same.
    c.redessinsEnAttente = {{0, 0}};
    EXPECT_ANY_THROW(c.EffectueRedessinsEnAttente());
    EXPECT_TRUE(c.redessinsEnAttente.empty());
    EXPECT_FALSE(c.redessinEnCours);
    c.AttacheTexteur(agent.get());
    ASSERT_TRUE(AttendsFinAffichage());
    int const n = static_cast<int>(c.affichagesAffiches.Taille());
    ASSERT_GE(n, 2);
    c.redessinsEnAttente = {{0, 0}, {1, n - 1}};
    EXPECT_NO_THROW(c.EffectueRedessinsEnAttente());
    EXPECT_TRUE(c.redessinsEnAttente.empty());
}

// ---- The first detection ----

TEST_F(Construction, LaPremiereDetectionDevientCourante)
{
    CtrlCorrecteur &c = Ouvre({kTexte}, false);
    fenetre.MetsVisible(true);
    fenetre.ViderJournal();
    c.AttacheTexteur(agent.get());
    ASSERT_TRUE(AttendsFinAffichage());
    // "Les enfant jouent" holds the text's first detection.
    Affichage *premier = nullptr;
    for (Affichage *a : c.affichagesAffiches) {
        bool avec = false;
        for (auto const &jeton : a->DonneJetons())
            avec = avec || (jeton != nullptr && !jeton->DonneDetections().empty());
        if (avec) {
            premier = a;
            break;
        }
    }
    ASSERT_NE(premier, nullptr);
    EXPECT_EQ(c.DonneAffichageCourant(), premier);
    EXPECT_EQ(c.elementCourant, 0);
    EXPECT_EQ(fenetre.Journal().count(QStringLiteral("DonneFocusTexte")), 1);
    // A choice already made is kept when the text is analysed again.
    c.elementCourant = 3;
    c.AvanceAffichageCourant(1);
    c.TraiteChangementReglages(0x4u);
    ASSERT_TRUE(AttendsFinAffichage());
    EXPECT_EQ(c.elementCourant, 3);
    EXPECT_EQ(fenetre.Journal().count(QStringLiteral("DonneFocusTexte")), 1);
}

// ---- Shifting the recorded intervals ----

TEST_F(Construction, DecalageDesIntervalles)
{
    CtrlCorrecteur &c = Ouvre({kTexte}, false);
    c.AttacheTexteur(agent.get());
    ASSERT_TRUE(AttendsFinAffichage());
    Affichage *deuxieme = c.affichages[1];
    int const origine = deuxieme->DonneDebutPhDsTexteur();
    struct Cas {
        char const *nom;
        CtrlCorrecteur::EditionPhrase edition;
        std::vector<std::pair<int32_t, int32_t>> attendus;
    };
    std::vector<std::pair<int32_t, int32_t>> const intervalles = {
        {0, origine}, {origine, origine + 5}, {origine + 10, origine + 20}};
    for (Cas const &cas :
         {Cas{"rien de net", {3, UniChaine(u"ab"), 0, 2}, intervalles},
          Cas{"insertion", {3, UniChaine(u"abc"), 0, 0},
              {{0, origine}, {origine, origine + 8}, {origine + 13, origine + 23}}},
          Cas{"ajouts comptés", {0, UniChaine(), 2, 0},
              {{0, origine}, {origine, origine + 7}, {origine + 12, origine + 22}}},
          // A bound inside the removed characters stops at the edit.
          Cas{"retrait", {2, UniChaine(), 0, 4}, {{0, origine}, {origine, origine + 2}, {origine + 6, origine + 16}}}}) {
        SCOPED_TRACE(cas.nom);
        c.intervallesParZone = {intervalles};
        c.DecaleIntervalles(deuxieme, cas.edition);
        EXPECT_EQ(c.intervallesParZone[0], cas.attendus);
    }
    // A document outside the lists, and no display, change nothing.
    c.intervallesParZone.clear();
    c.DecaleIntervalles(deuxieme, {0, UniChaine(u"x"), 0, 0});
    c.DecaleIntervalles(nullptr, {0, UniChaine(u"x"), 0, 0});
    EXPECT_TRUE(c.intervallesParZone.empty());
}

// ---- The folder settings of a folder correction ----

TEST_F(Construction, JeuDeReglagesDuDossierCorrige)
{
    PrefsQt *prefs = PrefsQt::Cree(MoteurCorrecteur::Contexte());
    ASSERT_NE(prefs, nullptr);
    prefs->RechargeJeuDeReglages();
    CtrlJeuxDeReglages *jeux = CtrlJeuxDeReglages::Instance();
    ASSERT_NE(jeux, nullptr);
    UniChaine const courant = jeux->DonneIdentifiantJeuCourant();
    auto const ecris = [](QString const &chemin, QByteArray const &octets) {
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(octets);
    };
    QByteArray const valide = R"({"attributs": {"Nom": "Projet"}, "prefs": {"essai": {"dossier": 4}}})";
    struct Cas {
        char const *nom;
        char const *variante; // the data folder found in the corrected folder
        std::optional<QByteArray> config;
        bool charge;
    };
    for (Cas const &cas : {Cas{"sans dossier de données", nullptr, std::nullopt, false},
                           Cas{"dossier visible d'une version antérieure", "Quorvel.multidoc", valide, true},
                           Cas{"dossier caché sans réglages", ".Quorvel.multidoc", std::nullopt, false},
                           Cas{"réglages tronqués", ".Quorvel.multidoc", valide.left(valide.size() / 2), false},
                           Cas{"réglages vides", ".Quorvel.multidoc", QByteArray(), false},
                           Cas{"réglages endommagés", ".Quorvel.multidoc", QByteArray("\x00\xff{[\x01", 5), false},
                           Cas{"pas un objet", ".Quorvel.multidoc", QByteArray("[1, 2, 3]"), false}}) {
        SCOPED_TRACE(cas.nom);
        QTemporaryDir dossier;
        if (cas.variante != nullptr) {
            QString const donnees = dossier.filePath(QString::fromUtf8(cas.variante));
            ASSERT_TRUE(QDir().mkpath(donnees));
            if (cas.config)
                ecris(donnees + QStringLiteral("/QuorvelConfig"), *cas.config);
        }
        CtrlCorrecteur &c = Ouvre({kTexte}, true);
        c.MetsCheminDocument(UniChemin(dossier.path()));
        EXPECT_EQ(QString(c.chemin), dossier.path());
        EXPECT_EQ(c.jeuDossierCharge, cas.charge);
        EXPECT_EQ(QString(c.dossierDonneesMultiDoc), dossier.filePath(QStringLiteral(".Quorvel.multidoc")));
        if (cas.variante != nullptr) {
            // Whatever it held, the data folder is the hidden one now.
            EXPECT_TRUE(QFileInfo::exists(dossier.filePath(QStringLiteral(".Quorvel.multidoc"))));
            EXPECT_FALSE(QFileInfo::exists(dossier.filePath(QStringLiteral("Quorvel.multidoc"))));
        }
        // A damaged set is never registered; the user's set stays active.
        EXPECT_EQ(jeux->DonneIdentifiantJeuCourant(), courant);
        if (cas.charge)
            prefs->SupprimeJeuLocal();
        Ferme();
    }
    // A single document: the path only.
    QTemporaryDir dossier;
    ASSERT_TRUE(QDir().mkpath(dossier.filePath(QStringLiteral("Quorvel.multidoc"))));
    CtrlCorrecteur &seul = Ouvre({kTexte}, false);
    seul.MetsCheminDocument(UniChemin(dossier.filePath(QStringLiteral("lettre.txt"))));
    EXPECT_FALSE(seul.jeuDossierCharge);
    EXPECT_TRUE(QString(seul.dossierDonneesMultiDoc).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(dossier.filePath(QStringLiteral("Quorvel.multidoc"))));
    Ferme();
    CtrlCorrecteur::MetsBudgetTrancheAnalyse(10);
}

// ---- A sentence held back in an engine worker ----

// The slices take up the displays before the held sentence and wait at it;
// released, the display work goes to the end.
TEST_F(Construction, UnePhraseRetenueArreteLesTranches)
{
    retenue.Ferme(2);
    auto &c = Ouvre<CtrlRetenant>({kTexte}, retenue);
    c.AttacheTexteur(agent.get());
    QElapsedTimer chrono;
    chrono.start();
    while (chrono.elapsed() < 60000 && (retenue.NbEnAttente() == 0 || c.curseurAffichages.position < 3))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(retenue.NbEnAttente(), 1);
    // Some more turns of the loop change nothing: the cursor waits at the held one.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(c.curseurAffichages.position, 3);
    EXPECT_TRUE(c.affichages[0]->estAffichee);
    EXPECT_TRUE(c.affichages[1]->estAffichee);
    EXPECT_FALSE(c.affichages[2]->EstAnalysee());
    EXPECT_FALSE(c.affichages[2]->estAffichee);
    retenue.Ouvre();
    ASSERT_TRUE(AttendsFinAffichage());
    for (Affichage *a : c.affichages)
        EXPECT_TRUE(a->EstAnalysee() && a->estAffichee) << "sentence " << a->rang;
}

// Destroyed while a worker holds a sentence and a slice is posted: the
// destruction waits for the worker, nothing reaches the controller after it,
// and the posted slice does nothing. Runs several threads.
TEST_F(Construction, DestructionAvecUnePhraseRetenue)
{
    for (int essai = 0; essai < 10; ++essai) {
        SCOPED_TRACE(essai);
        retenue.Ferme(1);
        auto &c = Ouvre<CtrlRetenant>({kTexte}, retenue);
        c.AttacheTexteur(agent.get());
        QElapsedTimer chrono;
        chrono.start();
        while (chrono.elapsed() < 60000 && retenue.NbEnAttente() == 0)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        ASSERT_EQ(retenue.NbEnAttente(), 1);
        c.travailleurAfficheur.Relance(false);
        std::thread ouvre([this, essai] {
            std::this_thread::sleep_for(std::chrono::milliseconds(5 * (essai % 4)));
            retenue.Ouvre();
        });
        Ferme();
        ouvre.join();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

// A hundred thousand sentences are cut and given their displays; the
// controller goes in the middle of their analysis.
TEST_F(Construction, CentMillePhrases)
{
    std::u16string texte;
    texte.reserve(100000 * 4);
    for (int i = 0; i < 100000; ++i)
        texte += u"Oui. ";
    CtrlCorrecteur &c = Ouvre({texte}, false);
    c.AttacheTexteur(agent.get());
    EXPECT_EQ(c.affichages.Taille(), 100000u);
    EXPECT_EQ(c.affichages[99999]->rang, 99999);
    QElapsedTimer chrono;
    chrono.start();
    while (chrono.elapsed() < 60000 && c.affichagesAffiches.Taille() < 100)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_GE(c.affichagesAffiches.Taille(), 100u);
    EXPECT_LT(c.affichagesAffiches.Taille(), 100000u);
    Ferme();
}

// ---- The current display across a new cut ----

TEST_F(Construction, LaResynchronisationSuitLAffichageCourant)
{
    enum class Attendu { MemeAffichage, NouvelAffichageAuMemeRang, Voisin };
    struct Cas {
        char const *nom;
        std::u16string ancien, nouveau;
        Attendu attendu;
        int rangAffiche; // of the current display afterwards (-1: not checked)
    };
    for (Cas const &cas :
         {Cas{"une phrase avant", u"Les enfant jouent", u"Les enfants jouent", Attendu::MemeAffichage, 3},
          Cas{"la phrase courante", u"Un nouveau paragraphe", u"Un autre paragraphe", Attendu::NouvelAffichageAuMemeRang, 3},
          Cas{"insertion avant", u"Le chat dort", u"Une phrase de plus. Le chat dort", Attendu::MemeAffichage, 4},
          Cas{"la courante retirée", u"Un nouveau paragraphe commence ici. ", u"", Attendu::Voisin, -1}}) {
        SCOPED_TRACE(cas.nom);
        CtrlCorrecteur &c = Ouvre({kTexte}, false);
        c.AttacheTexteur(agent.get());
        ASSERT_TRUE(AttendsFinAffichage());
        std::vector<Affichage *> const avant(c.affichages.begin(), c.affichages.end());
        ASSERT_EQ(avant.size(), 5u);
        c.elementCourant = 0;
        c.AvanceAffichageCourant(4);
        ASSERT_EQ(c.DonneAffichageCourant(), avant[3]);
        std::u16string modifie = kTexte;
        std::size_t const ou = modifie.find(cas.ancien);
        ASSERT_NE(ou, std::u16string::npos);
        modifie.replace(ou, cas.ancien.size(), cas.nouveau);
        agent->ModifieZone(0, modifie);
        c.RelisDocumentModifie();
        ASSERT_TRUE(AttendsFinAffichage());
        Affichage *courant = c.DonneAffichageCourant();
        ASSERT_NE(courant, nullptr);
        switch (cas.attendu) {
        case Attendu::MemeAffichage:
            EXPECT_EQ(courant, avant[3]);
            break;
        case Attendu::NouvelAffichageAuMemeRang:
            EXPECT_NE(courant, avant[3]);
            EXPECT_EQ(courant, c.affichages[3]);
            break;
        case Attendu::Voisin:
            // The sentence before or after the one that went (the latter may
            // have been cut anew at its new place).
            EXPECT_TRUE(courant == avant[2] || courant == avant[4] || courant == c.affichages[3]);
            EXPECT_EQ(c.affichages.Taille(), 4u);
            break;
        }
        if (cas.rangAffiche >= 0) {
            EXPECT_EQ(courant->rangAffiche, cas.rangAffiche);
        }
        Ferme();
    }
}

} // namespace
