// The advanced-search controller: the fitting of the options before a run, the
// run over several sources in parallel on different queues, a source that
// throws, the two kinds of stop from another thread, and the quick queries.

#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "libcorekit/foundation/FileOperations.h"
#include "libparlance/constants/CriteresRechercheAvancee.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/prisms/GestionnaireRechercheDico.h"
#include "libparlance/prisms/InterfaceRechercheDico.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/searchcriteria/ValeurRechercheAvancee.h"
#include "libparlance/tests/search/OutilsResultatsRA.h"

namespace {

using namespace essais_ra;
using ::testing::ReturnRef;
using Options = CtrlRechercheAvancee::TableOptionsRecherche;

std::shared_ptr<CritereSimpleRechercheAvancee> Mot(UniChaine const &operateur, char16_t const *texte,
                                                   Options const *propres = nullptr)
{
    auto c = std::make_shared<CritereSimpleRechercheAvancee>(kCritereMot);
    c->MetsParametre(kParametreOperateur, ValeurRechercheAvancee(operateur));
    c->MetsParametre(kParametreResultatAttendu, ValeurRechercheAvancee(UniChaine(texte)));
    if (propres != nullptr)
        c->MetsParametre(kParametreOptionsRecherche, ValeurRechercheAvancee(*propres));
    return c;
}

std::shared_ptr<CritereRechercheAvancee> Groupe(std::vector<std::shared_ptr<CritereRechercheAvancee>> membres)
{
    auto g = std::make_shared<CritereGroupeRechercheAvancee>(CritereGroupeRechercheAvancee::eTypeOperateurLogique::kEt);
    for (auto &m : membres)
        g->AjouteCritere(m);
    return g;
}

Options const &Propres(std::shared_ptr<CritereRechercheAvancee> const &requete, uint64_t i)
{
    auto const &g = static_cast<CritereGroupeRechercheAvancee const &>(*requete);
    return static_cast<CritereSimpleRechercheAvancee const &>(*g.DonneCriteres()[i])
        .Parametre(kParametreOptionsRecherche)
        .ValeurOptionsRecherche();
}

int64_t Option(Options const &o, UniChaine const &nom)
{
    uint64_t const *v = o.DonneValeur(nom);
    return v == nullptr ? -1 : static_cast<int64_t>(*v);
}

TEST(CtrlRechercheAvancee, AnagramAllowancesAndOptionsPassedToTheWordCriteria)
{
    struct Cas {
        char16_t const *texte;
        int64_t propreEnlever; // -1: none of its own
        int64_t enlever;
    } const kCas[] = {{u"sedira", -1, 3}, {u"sedira", 5, 3}, {u"sedira", 1, 1}, {u"ria", -1, 1},
                      {u"ri", -1, 0},     {u"sedi", -1, 2},  {u"anticonst", -1, 4}};
    for (Cas const &c : kCas) {
        SCOPED_TRACE(testing::Message() << nbk::to_string(nbk::ChaineN(c.texte)) << " " << c.propreEnlever);
        Options propres;
        if (c.propreEnlever >= 0)
            propres[rdico::NbDeCaracteresAEnleverOptionnel] = static_cast<uint64_t>(c.propreEnlever);
        std::shared_ptr<CritereRechercheAvancee> requete = Groupe({Mot(kOperateurAnagramme, c.texte, &propres)});
        Options options;
        CtrlRechercheAvancee::AjusteOptionsRecherche(requete, options);
        Options const &o = Propres(requete, 0);
        EXPECT_EQ(Option(o, rdico::NbDeCaracteresAEnleverOptionnel), c.enlever);
        EXPECT_EQ(Option(o, rdico::NbDeCaracteresAAjouterOptionnel), 3);
        EXPECT_EQ(Option(options, rdico::NePasInclureAffixes), 1);
        EXPECT_EQ(Option(options, rdico::SlmtFormeCanonique), 0);
    }
    // A hyphen keeps the affixes; a later word criterion gets the canonical
    // option the anagram set, an earlier one what the options held before.
    Options options;
    options[rdico::SlmtFormeCanonique] = 1;
    options[rdico::AccepteNonAlpha] = 0;
    options[rdico::MalgrayAccent] = 7;
    Options langue;
    langue[rdico::BitsLanguesActives] = 2;
    std::shared_ptr<CritereRechercheAvancee> requete = Groupe(
        {Mot(kOperateurCommencePar, u"a"), Mot(kOperateurAnagramme, u"porte-clé"), Mot(kOperateurTerminePar, u"s", &langue)});
    CtrlRechercheAvancee::AjusteOptionsRecherche(requete, options);
    EXPECT_EQ(Option(options, rdico::NePasInclureAffixes), -1);
    EXPECT_EQ(Option(Propres(requete, 0), rdico::SlmtFormeCanonique), 1);
    EXPECT_EQ(Option(Propres(requete, 2), rdico::SlmtFormeCanonique), 0);
    EXPECT_EQ(Option(Propres(requete, 0), rdico::AccepteNonAlpha), 1); // present, whatever its value
    EXPECT_EQ(Option(Propres(requete, 0), rdico::MalgrayAccent), 7);
    EXPECT_EQ(Option(options, rdico::BitsLanguesActives), 2); // from the criterion's own options

    // A simple root is not adjusted.
    std::shared_ptr<CritereRechercheAvancee> simple = Mot(kOperateurAnagramme, u"sedira");
    Options rien;
    CtrlRechercheAvancee::AjusteOptionsRecherche(simple, rien);
    EXPECT_TRUE(rien.EstVide());
}

// A source that answers with its words, after an optional step; it records
// the threads it ran on and the options it was given.
class Source : public rdico::InterfaceRechercheDico {
public:
    Source(char16_t const *ident, uint32_t masque, std::vector<MotPtr> mots)
        : ident(ident), masque(masque), mots(std::move(mots))
    {
    }
    nbk::ChaineN DonneIdentDico() const override { return ident; }
    uint32_t DonneMasqueLangues() const override { return masque; }
    void DonneMotsAvecRechercheAvancee(std::shared_ptr<CritereRechercheAvancee const> const &critere,
                                       TableOptions const &options, rdico::ListeInfoFormes &resultats,
                                       rdico::DelegueInterruptionRecherche *delegue) override
    {
        {
            std::lock_guard const garde(mutex);
            fils.push_back(std::this_thread::get_id());
            requetes.push_back(critere);
            censure = options.ValeurPour(rdico::AvecCensure);
        }
        if (pendant)
            pendant(delegue);
        for (auto const &m : mots)
            resultats.Ajoute(std::make_shared<FormeAvecMot>(m));
    }
    void DonneMotPourNos(nbk::ListeT<unsigned int> const &, nbk::ListeT<rdico::ListeInfoFormes> &,
                         rdico::InterfaceRechercheDicoStructure *, rdico::DelegueInterruptionRecherche *) override
    {
    }
    IndexRechercheAvancee *PrendsIndexRechercheAvancee() override { return nullptr; }
    void RelacheIndexRechercheAvancee(IndexRechercheAvancee *) override {}

    nbk::ChaineN ident;
    uint32_t masque;
    std::vector<MotPtr> mots;
    std::function<void(rdico::DelegueInterruptionRecherche *)> pendant;
    std::mutex mutex;
    std::vector<std::thread::id> fils;
    std::vector<std::shared_ptr<CritereRechercheAvancee const>> requetes;
    uint64_t censure = 99;
};

// Runs every block at once on the calling thread.
class FileSurPlace : public nbk::FileOperations {
public:
    void LanceBlocOperation(Bloc bloc) override { bloc(); }
    void LanceBlocOperationNFois(uint64_t n, std::function<void(uint64_t)> bloc) override
    {
        for (uint64_t i = 0; i < n; ++i)
            bloc(i);
    }
};

class CtrlExecution : public ::testing::Test {
protected:
    void SetUp() override
    {
        ON_CALL(::testing::Const(c.contexte), DonneGestionnaireRechercheDico()).WillByDefault(ReturnRef(gestionnaire));
        ON_CALL(c.contexte, DonneGestionnaireRechercheDico()).WillByDefault(ReturnRef(gestionnaire));
        for (int i = 0; i < 4; ++i) {
            std::u16string const nom = u"S" + std::u16string(1, char16_t(u'0' + i));
            sources.push_back(std::make_shared<Source>(nom.c_str(), i == 3 ? 4 : 2,
                                                       std::vector<MotPtr>{FaisMot((u"a" + nom).c_str(), 1 + i)}));
            gestionnaire.Ajoute(sources.back(), false, i == 1);
        }
    }
    ResultatsRechercheAvancee Lance(nbk::FileOperations &file)
    {
        return c.ctrl.ExecuteRequete(requete, options, affichage, nullptr, file);
    }
    Contexte c;
    rdico::GestionnaireRechercheDico gestionnaire;
    std::vector<std::shared_ptr<Source>> sources;
    Options options;
    CtrlRechercheAvancee::TableOptionsAffichage affichage;
    std::shared_ptr<CritereRechercheAvancee> requete = Groupe({Mot(kOperateurCommencePar, u"a")});
};

TEST_F(CtrlExecution, EverySourceOfTheLanguagesOnAnyQueue)
{
    FileSurPlace surPlace;
    nbk::FileOperations privee(UniChaine(u"essai recherche avancée"));
    struct Cas {
        char const *nom;
        nbk::FileOperations *file;
    } const kCas[] = {{"in place", &surPlace}, {"private queue", &privee},
                      {"global queue", nbk::FileOperations::GlobaleDeDefaut()}};
    for (Cas const &k : kCas) {
        SCOPED_TRACE(k.nom);
        options = Options();
        for (auto &s : sources)
            s->requetes.clear();
        ResultatsRechercheAvancee r = Lance(*k.file);
        // No languages asked: French and English, so all four sources.
        EXPECT_EQ(Option(options, rdico::BitsLanguesActives), 6);
        EXPECT_EQ(r.NbTotalResultat(), 4);
        auto const temps = r.TempsExecutionCalculMotsDicos();
        ASSERT_EQ(temps.Taille(), 4u);
        for (uint64_t i = 0; i < 4; ++i) {
            EXPECT_EQ(temps[i].first, sources[i]->ident);
            ASSERT_EQ(sources[i]->requetes.size(), 1u);
            EXPECT_NE(sources[i]->requetes[0], requete); // a clone
            EXPECT_EQ(sources[i]->censure, 0u);
        }
        EXPECT_GE(r.TempsExecutionTotal(), r.TempsExecutionCalculMots());
        EXPECT_FALSE(c.ctrl.EstEnExecutionDeRequete());
    }
    EXPECT_EQ(sources[0]->fils[0], std::this_thread::get_id()); // in place

    // Only the English source for bit 4; none for bit 8.
    options = Options();
    options[rdico::BitsLanguesActives] = 4;
    EXPECT_EQ(Lance(surPlace).NbTotalResultat(), 1);
    options[rdico::BitsLanguesActives] = 8;
    ResultatsRechercheAvancee aucun = Lance(surPlace);
    EXPECT_EQ(aucun.NbTotalResultat(), 0);
    EXPECT_TRUE(aucun.TempsExecutionCalculMotsDicos().EstVide());
}

TEST_F(CtrlExecution, AThrowingSourceIsReportedHereAndTheOthersFinish)
{
    std::atomic<int> finies{0};
    for (auto &s : sources)
        s->pendant = [&](auto *) { ++finies; };
    sources[1]->pendant = [&](auto *) { throw std::runtime_error("source abîmée"); };
    for (nbk::FileOperations *file : {static_cast<nbk::FileOperations *>(nullptr), nbk::FileOperations::GlobaleDeDefaut()}) {
        finies = 0;
        FileSurPlace surPlace;
        try {
            Lance(file == nullptr ? surPlace : *file);
            ADD_FAILURE() << "no failure reported";
        } catch (std::runtime_error const &e) {
            EXPECT_STREQ(e.what(), "source abîmée");
        }
        EXPECT_EQ(finies.load(), 3);
        EXPECT_FALSE(c.ctrl.EstEnExecutionDeRequete());
        EXPECT_FALSE(c.ctrl.DoitInterrompreBrusquement());
    }
}

TEST_F(CtrlExecution, StopsFromAnotherThread)
{
    // A slow source polls the delegate until it is told to stop; the others
    // answer at once.
    std::atomic<bool> enAttente{false};
    sources[2]->pendant = [&](rdico::DelegueInterruptionRecherche *d) {
        enAttente = true;
        auto const limite = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!d->DoitInterrompre() && std::chrono::steady_clock::now() < limite)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    for (bool parUtilisateur : {false, true}) {
        SCOPED_TRACE(parUtilisateur);
        enAttente = false;
        std::thread arret([&] {
            while (!enAttente)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            EXPECT_TRUE(c.ctrl.EstEnExecutionDeRequete());
            if (parUtilisateur)
                c.ctrl.InterrompreBrusquementParLUtilisateur();
            else
                c.ctrl.InterrompreBrusquement();
        });
        ResultatsRechercheAvancee r = Lance(*nbk::FileOperations::GlobaleDeDefaut());
        arret.join();
        if (parUtilisateur) {
            EXPECT_TRUE(r.EstInterrompuParUtilisateur());
            EXPECT_FALSE(r.EstInterrompuBrusquement());
        } else {
            // Abandoned: no words, and never taken for a search that found none.
            EXPECT_TRUE(r.EstInterrompuBrusquement());
            EXPECT_EQ(r.NbTotalResultat(), 0);
        }
        EXPECT_FALSE(c.ctrl.EstEnExecutionDeRequete());
        EXPECT_FALSE(c.ctrl.DoitInterrompreBrusquement());
        EXPECT_FALSE(c.ctrl.DoitInterrompreBrusquementParLUtilisateur());
    }
    // A flag set while idle is forgotten by the next run.
    c.ctrl.InterrompreBrusquement();
    sources[2]->pendant = nullptr;
    FileSurPlace surPlace;
    EXPECT_EQ(Lance(surPlace).NbTotalResultat(), 4);
}

TEST_F(CtrlExecution, QuickQueriesAndTheDefaultQuery)
{
    auto const rapides = c.ctrl.DonneRequetesRapidesAvecChaine(UniChaine(u"port"));
    std::vector<std::u16string> operateurs;
    for (auto const &r : rapides) {
        EXPECT_EQ(std::u16string(r->Ident()), u"Mot");
        EXPECT_EQ(std::u16string(r->Parametre(kParametreResultatAttendu).ValeurChaine()), u"port");
        operateurs.emplace_back(r->Parametre(kParametreOperateur).ValeurChaine());
    }
    EXPECT_EQ(operateurs, (std::vector<std::u16string>{u"CommencePar", u"Contient", u"TerminePar", u"Anagramme"}));
    auto const defaut = CtrlRechercheAvancee::RequeteDeDefaut(UniChaine(u"ignorée"));
    ASSERT_TRUE(defaut && defaut->EstUnGroupe());
    EXPECT_FALSE(defaut->PossedeAuMoinsUnCritereActif());
}

} // namespace
