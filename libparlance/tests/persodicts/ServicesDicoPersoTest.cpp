// The service functions of personal dictionaries on a fixture context holding
// word dictionaries (the real controller, in memory) and alert-rule lists (the
// real personal alerts): creation, forgetting and deletion of both kinds, the
// permissions, the information and sharing information, the reactions to the
// synchronisation, the per-mask unloading, the category maps and the word detail.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"
#include "libparlance/persodicts/CtrlDicoPersoMots.h"
#include "libparlance/persodicts/InfoFormeCanoniqueDicoPersoMultilingue.h"
#include "libparlance/persodicts/ServicesDicoPerso.h"
#include "libparlance/persodicts/StructuresDicosPerso.h"
#include "libparlance/personal/AlertesPerso.h"
#include "libparlance/personal/DicoAlertesPerso.h"
#include "libparlance/text/GestionnaireRechercheDico.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/DicoPersoFixture.h"
#include "libparlance/tests/persodicts/EssaisDicoPerso.h"

// The engine only passes the caller's trace scope on to the journal; the host's
// scope class is not part of the engine, so the tests give a stand-in.
class StTrace {};

namespace {

using namespace dicoperso;
using ::testing::Const;
using ::testing::ReturnRef;

// Takes UTF-16 literals, so no encoding has to be named.
nbk::ChaineN N(char16_t const *t)
{
    return nbk::ChaineN(t);
}

// The services under test are free functions that reach their data through the context. The mock
// context is therefore wired to members of this class, and a test can prepare or inspect the
// stored information directly through infos while the services work on the same object.
class Services : public ::testing::Test {
protected:
    Services()
    {
        // The shared structures outlive a single test, so they are reset here and again in the
        // destructor. Otherwise a dictionary test could start from what an earlier one had loaded.
        rdico::StructuresDicosPerso::_ReinitialisePartage();
        // gMock treats the const and non-const overloads as two methods, so each accessor is set
        // twice. ReturnRef hands out the member itself and not a copy, which is what makes a
        // service's changes visible in the fixture.
        ON_CALL(contexte, DonneGestionnaireRechercheDico()).WillByDefault(ReturnRef(gestionnaire));
        ON_CALL(Const(contexte), DonneGestionnaireRechercheDico()).WillByDefault(ReturnRef(gestionnaire));
        ON_CALL(contexte, DonneDicoInfosComplementaires()).WillByDefault(ReturnRef(infos));
        ON_CALL(Const(contexte), DonneDicoInfosComplementaires()).WillByDefault(ReturnRef(infos));
        // Must precede the first creation of a word dictionary, whose entries come from this
        // factory.
        contexte.dicos.MetsCreationDicoPerso(fabrique);
    }
    ~Services() override
    {
        // Closing is done in the destructor body, while the members are still alive. Once the body
        // ends they are destroyed in reverse order, infos and the search manager before the
        // context that holds the dictionaries.
        contexte.dicos.FermeTousLesDicos();
        rdico::StructuresDicosPerso::_ReinitialisePartage();
    }

    // The returned function captures this, so it must not outlive the fixture. It compares the
    // address of the trace, which means a service has to pass on the caller's own object and not a
    // copy. Lines are kept word for word, final newline included, for the tests to compare.
    FonctionJournal Journal()
    {
        return [this](StTrace const &t, char const *message) {
            EXPECT_EQ(&t, &trace);
            lignes.emplace_back(message);
        };
    }
    // A failed creation is recorded as a test failure, and the empty identifier returned lets the
    // test run on instead of dereferencing an empty optional.
    nbk::ChaineN CreeMots(char16_t const *nom = u"Mes mots")
    {
        std::optional<nbk::ChaineN> id = Creer(trace, contexte, UniChaine(nom), Journal(), TypeDicoMots);
        EXPECT_TRUE(id.has_value());
        return id.value_or(nbk::ChaineN());
    }
    // Differs from the word version only by the kind asked for, so a test can run the same steps
    // on both.
    nbk::ChaineN CreeAlertes(char16_t const *nom = u"Mes règles")
    {
        std::optional<nbk::ChaineN> id = Creer(trace, contexte, UniChaine(nom), Journal(), TypeDicoAlertes);
        EXPECT_TRUE(id.has_value());
        return id.value_or(nbk::ChaineN());
    }
    // The lookup inserts a default entry when there is none, and a default entry means owned and
    // not shared. Calling this just to look therefore changes the state: to check that an entry is
    // absent, use DonneInfoPartageDico instead.
    InfoPartageDico &Partage(eTypeDico type, nbk::ChaineN const &id) { return infos.infosPartageDicos[type][id]; }
    // Fills the optional part with a description, which makes the value differ from a bare
    // InfoDico{}. The tests use the bare one as the empty information.
    static InfoDico Info(char16_t const *description)
    {
        InfoDico info;
        info.informations = Informations{};
        info.informations->description = UniChaine(description);
        return info;
    }

    // Declared first, so it is built before the context and destroyed after it.
    fixture::StDicoPersoFixture module;
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    // Built from the context, hence declared after it; swapping the two would pass an object not
    // yet constructed.
    rdico::GestionnaireRechercheDico gestionnaire{contexte};
    std::shared_ptr<essais::FabriqueEssai> fabrique = std::make_shared<essais::FabriqueEssai>();
    DicoInfosComplementaires infos;
    StTrace trace;
    std::vector<std::string> lignes;
};

TEST_F(Services, CreateFindAndForgetBothKinds)
{
    nbk::ChaineN const mots = CreeMots();
    nbk::ChaineN const alertes = CreeAlertes();
    ASSERT_EQ(mots.Longueur(), 36u);
    ASSERT_FALSE(alertes.EstVide());
    EXPECT_TRUE(lignes.empty());
    // The creation leaves the word dictionary open, without a separate call to open it.
    EXPECT_TRUE(contexte.dicos.DicoPersoEstOuvert(mots));
    ASSERT_TRUE(contexte.alertes.DonneDico(alertes));

    // The mask selects kinds by bit: 1 for words, 2 for alert rules, 3 for both. An existing
    // dictionary is not found when the bit of its kind is missing, so the word dictionary under
    // mask 2 gives no type, just as an unknown or empty identifier does.
    struct Cas {
        nbk::ChaineN id;
        uint32_t masque;
        std::optional<eTypeDico> type;
    };
    for (Cas const &c : std::vector<Cas>{{mots, 1, TypeDicoMots},
                                         {mots, 3, TypeDicoMots},
                                         {mots, 2, std::nullopt},
                                         {mots, 0, std::nullopt},
                                         {mots, 4, std::nullopt},
                                         {alertes, 2, TypeDicoAlertes},
                                         {alertes, 3, TypeDicoAlertes},
                                         {alertes, 1, std::nullopt},
                                         {N(u"inconnu"), 3, std::nullopt},
                                         {nbk::ChaineN(), 3, std::nullopt}}) {
        SCOPED_TRACE(testing::Message() << to_string(c.id) << " mask " << c.masque);
        EXPECT_EQ(DonneTypeDicoSiExiste(contexte, c.id, c.masque), c.type);
    }
    EXPECT_EQ(DonneIdDicosLocaux(contexte, TypeDicoMots), std::vector<nbk::ChaineN>{mots});
    EXPECT_EQ(DonneIdDicosLocaux(contexte, TypeDicoAlertes), std::vector<nbk::ChaineN>{alertes});
    // A kind that is neither of the two gives an empty list and not an error.
    EXPECT_TRUE(DonneIdDicosLocaux(contexte, eTypeDico{2}).empty());

    // Forgetting drops the information, the sharing and any suspension, and
    // writes nothing.
    for (auto const &[type, id] : {std::pair{TypeDicoMots, mots}, {TypeDicoAlertes, alertes}}) {
        SCOPED_TRACE(type);
        // The information, the sharing and the suspension are all set beforehand, so that the
        // checks after the call prove a removal and not a mere absence.
        infos.infosDicos[type][id] = Info(u"d");
        Partage(type, id).estPartageay = true;
        infos.consignes.SuspendsSynchroPourDico(type, id);
        // The wrong mask or an unknown identifier changes nothing.
        EXPECT_FALSE(Oublier(contexte, id, Journal(), type == TypeDicoMots ? 2u : 1u));
        EXPECT_FALSE(Oublier(contexte, N(u"inconnu"), Journal(), 3));
        // Still present after the two refused calls, which shows that a refusal leaves the stored
        // information in place.
        EXPECT_TRUE(DonneInfoDico(contexte, type, id));
        // The kind is returned because the caller gave only an identifier and a mask of both
        // kinds.
        EXPECT_EQ(Oublier(contexte, id, Journal(), 3), type);
        EXPECT_FALSE(DonneInfoDico(contexte, type, id));
        // Here forgetting parts from deletion: Supprimer leaves a sharing entry marked as deleted,
        // while Oublier leaves none.
        EXPECT_FALSE(DonneInfoPartageDico(contexte, type, id));
        EXPECT_FALSE(infos.consignes.EstSynchroSuspenduePourDico(type, id));
        EXPECT_FALSE(DonneTypeDicoSiExiste(contexte, id, 3));
    }
    EXPECT_TRUE(lignes.empty());
}

TEST_F(Services, CreationOfAnotherKindFailsWithOneLine)
{
    // A kind outside the two known ones is refused with an empty optional, and the line names the
    // dictionary that was asked for.
    EXPECT_FALSE(Creer(trace, contexte, UniChaine(u"Rien"), Journal(), eTypeDico{2}));
    EXPECT_EQ(lignes, std::vector<std::string>{"Impossible d’ajouter le dictionnaire : Rien\n"});
    // An empty journal function is no journal.
    EXPECT_FALSE(Creer(trace, contexte, UniChaine(u"Rien"), FonctionJournal(), eTypeDico{-1}));
    // The count is still 1, so the second failure wrote nothing anywhere.
    EXPECT_EQ(lignes.size(), 1u);
}

TEST_F(Services, DeletionOnlyOfWhatMayBeDeleted)
{
    // An absent partage means that no sharing entry is written before the deletion, which is not
    // the same as an entry with default values.
    struct Cas {
        char const *nom;
        std::optional<InfoPartageDico> partage;
        bool supprime;
    };
    InfoPartageDico partageAMoi;
    partageAMoi.estPartageay = true;
    InfoPartageDico aQuelquUn;
    aQuelquUn.estProprietaire = false;
    // Marked as modified on purpose, so that the deletion can be seen to clear the flag.
    InfoPartageDico publieNonPartage;
    publieNonPartage.guid = UniChaine(u"g");
    publieNonPartage.estModifiay = true;
    // What blocks a deletion is sharing or another owner. Being published, that is having a guid,
    // does not.
    std::vector<Cas> const table = {{"local", std::nullopt, true},
                                    {"owned, published, not shared", publieNonPartage, true},
                                    {"owned and shared", partageAMoi, false},
                                    {"someone else's", aQuelquUn, false}};
    for (eTypeDico const type : {TypeDicoMots, TypeDicoAlertes}) {
        for (Cas const &c : table) {
            SCOPED_TRACE(testing::Message() << type << ": " << c.nom);
            // Each row gets a new dictionary, because the previous row has either deleted its own
            // or left it with its sharing entry.
            nbk::ChaineN const id = type == TypeDicoMots ? CreeMots() : CreeAlertes();
            if (c.partage)
                Partage(type, id) = *c.partage;
            // Suspended in every row: a suspension does not prevent the deletion, which lifts it,
            // and a refused deletion must leave it as it was.
            infos.consignes.SuspendsSynchroPourDico(type, id);
            infos.infosDicos[type][id] = Info(u"d");
            std::optional<eTypeDico> const r = Supprimer(trace, contexte, id, Journal(), 3);
            EXPECT_EQ(r.has_value(), c.supprime);
            EXPECT_EQ(DonneTypeDicoSiExiste(contexte, id, 3).has_value(), !c.supprime);
            EXPECT_EQ(DonneInfoDico(contexte, type, id).has_value(), !c.supprime);
            std::optional<InfoPartageDico> const apres = DonneInfoPartageDico(contexte, type, id);
            // After a deletion the sharing entry has to exist, even in the "local" row that had
            // none before. Asserted because the branch below dereferences it.
            ASSERT_TRUE(apres || !c.supprime);
            if (c.supprime) {
                // The deletion is left for the synchronisation to push.
                EXPECT_TRUE(apres->estSupprimay);
                EXPECT_FALSE(apres->estModifiay);
                EXPECT_TRUE(apres->estProprietaire);
                // The guid survives the deletion: "g" for the published row, still none for the
                // local one.
                EXPECT_EQ(apres->guid, c.partage ? c.partage->guid : std::nullopt);
                EXPECT_FALSE(infos.consignes.EstSynchroSuspenduePourDico(type, id));
            } else {
                // The whole entry is compared, so a refused deletion may not touch even one of its
                // fields.
                EXPECT_EQ(apres, c.partage);
                EXPECT_TRUE(infos.consignes.EstSynchroSuspenduePourDico(type, id));
            }
        }
    }
    // An unknown identifier is answered with no value and without a line, unlike a failed
    // creation.
    EXPECT_FALSE(Supprimer(trace, contexte, N(u"inconnu"), Journal(), 3));
    EXPECT_TRUE(lignes.empty());
}

TEST_F(Services, PermissionsFollowTheSharing)
{
    // No dictionary with this identifier is ever created. The answers rest on the sharing
    // information and the suspensions alone.
    nbk::ChaineN const id = N(u"d");
    struct Cas {
        char const *nom;
        std::optional<InfoPartageDico> partage;
        bool suspendu;
        bool aMoi, local, transferable;
    };
    InfoPartageDico publie;
    publie.guid = UniChaine(u"g");
    InfoPartageDico aQuelquUn;
    aQuelquUn.estProprietaire = false;
    // Without any entry, a dictionary counts as the user's own and as local. A guid ends the local
    // state but not the ownership. A suspension takes away the right to transfer and nothing else,
    // as the second row shows.
    std::vector<Cas> const table = {
        {"no sharing information", std::nullopt, false, true, true, true},
        {"no sharing information, suspended", std::nullopt, true, true, true, false},
        {"published by its owner", publie, false, true, false, true},
        {"someone else's", aQuelquUn, false, false, false, false},
    };
    for (Cas const &c : table) {
        SCOPED_TRACE(c.nom);
        // Assigned in place: the mock hands out a reference to this object, so its content starts
        // afresh while the services still see the same one.
        infos = DicoInfosComplementaires();
        if (c.partage)
            Partage(TypeDicoMots, id) = *c.partage;
        if (c.suspendu)
            infos.consignes.SuspendsSynchroPourDico(TypeDicoMots, id);
        EXPECT_EQ(EstDicoAMoi(contexte, TypeDicoMots, id), c.aMoi);
        // The same expected value as for the ownership: in these rows the right to modify follows
        // it exactly, even during a suspension.
        EXPECT_EQ(PeutModifierDictionnaire(contexte, TypeDicoMots, id), c.aMoi);
        EXPECT_EQ(EstDicoLocal(contexte, TypeDicoMots, id), c.local);
        EXPECT_EQ(PeutTransfererDico(contexte, TypeDicoMots, id), c.transferable);
        // The other kind knows nothing of it.
        EXPECT_TRUE(EstDicoLocal(contexte, TypeDicoAlertes, id));
    }
}

TEST_F(Services, CloudIdentifiersAndPublicSubscriptions)
{
    InfoPartageDico abonnement;
    abonnement.estProprietaire = false;
    abonnement.estAbonnementPublic = true;
    abonnement.guid = UniChaine(u"g1");
    // This entry and the word dictionary "z" share the guid "g1", so the lookup below has two
    // candidates and must choose by order.
    Partage(TypeDicoAlertes, N(u"b")) = abonnement;
    Partage(TypeDicoMots, N(u"z")).guid = UniChaine(u"g1");
    Partage(TypeDicoMots, N(u"a")).guid = UniChaine(u"g2");
    // Ascending kind, then identifier: the word dictionary "z" comes first.
    EXPECT_EQ(DonneTypeEtIdDicoPourGuidNuvaris(contexte, UniChaine(u"g1")), (std::pair{TypeDicoMots, N(u"z")}));
    EXPECT_EQ(DonneTypeEtIdDicoPourGuidNuvaris(contexte, UniChaine(u"g2")), (std::pair{TypeDicoMots, N(u"a")}));
    EXPECT_FALSE(DonneTypeEtIdDicoPourGuidNuvaris(contexte, UniChaine(u"g3")));

    // An answer needs both the public subscription flag and a guid. "z" has the guid but not the
    // flag, and once its guid is reset "b" has the flag but not the guid, so neither gives a
    // value.
    EXPECT_EQ(DonneGuidNuvarisPourResiliationAbonnementPublic(contexte, TypeDicoAlertes, N(u"b")), UniChaine(u"g1"));
    EXPECT_FALSE(DonneGuidNuvarisPourResiliationAbonnementPublic(contexte, TypeDicoMots, N(u"z")));
    EXPECT_FALSE(DonneGuidNuvarisPourResiliationAbonnementPublic(contexte, TypeDicoMots, N(u"absent")));
    Partage(TypeDicoAlertes, N(u"b")).guid.reset();
    EXPECT_FALSE(DonneGuidNuvarisPourResiliationAbonnementPublic(contexte, TypeDicoAlertes, N(u"b")));
}

TEST_F(Services, DictionaryInformation)
{
    nbk::ChaineN const id = N(u"d");
    // A change of the user's own shared dictionary suspends its synchronisation.
    Partage(TypeDicoMots, id).estPartageay = true;
    // The entry made above is owned by default and now shared, the two conditions for a change to
    // suspend the synchronisation.
    EXPECT_TRUE(ModifieInfoDico(contexte, TypeDicoMots, id, Info(u"un")));
    EXPECT_EQ(DonneInfoDico(contexte, TypeDicoMots, id), Info(u"un"));
    EXPECT_TRUE(infos.consignes.EstSynchroSuspenduePourDico(TypeDicoMots, id));
    // The same value is no change; an empty one erases the entry.
    infos.consignes.ActiveSynchroPourDico(TypeDicoMots, id);
    // Still returns true: the result says that the change was allowed, not that something changed.
    // The suspension, lifted just before, is what tells the two apart.
    EXPECT_TRUE(ModifieInfoDico(contexte, TypeDicoMots, id, Info(u"un")));
    EXPECT_FALSE(infos.consignes.EstSynchroSuspenduePourDico(TypeDicoMots, id));
    // Erasing is a change like any other, so the synchronisation is suspended again.
    EXPECT_TRUE(ModifieInfoDico(contexte, TypeDicoMots, id, InfoDico{}));
    EXPECT_FALSE(DonneInfoDico(contexte, TypeDicoMots, id));
    EXPECT_TRUE(infos.consignes.EstSynchroSuspenduePourDico(TypeDicoMots, id));
    // Someone else's dictionary is refused.
    Partage(TypeDicoMots, id).estProprietaire = false;
    // Refused because of the owner alone: the entry is still shared, and nothing is stored.
    EXPECT_FALSE(ModifieInfoDico(contexte, TypeDicoMots, id, Info(u"deux")));
    EXPECT_FALSE(DonneInfoDico(contexte, TypeDicoMots, id));

    // Received outside a pull: stored without reaction.
    AjouteInfoDicoRecueHorsPull(contexte, TypeDicoAlertes, id, Info(u"reçue"));
    EXPECT_EQ(DonneInfoDico(contexte, TypeDicoAlertes, id), Info(u"reçue"));
    // No value erases the entry, just as an empty information does through ModifieInfoDico.
    AjouteInfoDicoRecueHorsPull(contexte, TypeDicoAlertes, id, std::nullopt);
    EXPECT_FALSE(DonneInfoDico(contexte, TypeDicoAlertes, id));

    // Plain maps outside the context: the two helpers tested from here on work on the data they
    // are given.
    InfosDicosParType a, b;
    struct Etape {
        std::optional<InfoDico> info;
        bool change;
    };
    // The steps build on one another, so their order matters. Nothing onto nothing is no change;
    // "x" is stored, then repeated without change, then replaced by "y"; the empty information
    // erases "y", and a second one finds nothing left to erase.
    for (Etape const &e : std::vector<Etape>{{std::nullopt, false},
                                             {Info(u"x"), true},
                                             {Info(u"x"), false},
                                             {Info(u"y"), true},
                                             {InfoDico{}, true},
                                             {InfoDico{}, false}}) {
        EXPECT_EQ(AjouteOuRemplaceInfoDicoDansDonnees(a, TypeDicoMots, id, e.info), e.change);
    }
    // Missing on both sides counts as equal, while an entry on one side only is a difference. The
    // kind is part of the comparison, so the last check on alert rules is not affected by the word
    // entries.
    EXPECT_FALSE(EstInfoDicoDifferentePourDonnees(a, b, TypeDicoMots, id));
    a[TypeDicoMots][id] = Info(u"x");
    EXPECT_TRUE(EstInfoDicoDifferentePourDonnees(a, b, TypeDicoMots, id));
    b[TypeDicoMots][id] = Info(u"y");
    EXPECT_TRUE(EstInfoDicoDifferentePourDonnees(a, b, TypeDicoMots, id));
    b[TypeDicoMots][id] = Info(u"x");
    EXPECT_FALSE(EstInfoDicoDifferentePourDonnees(a, b, TypeDicoMots, id));
    EXPECT_FALSE(EstInfoDicoDifferentePourDonnees(a, b, TypeDicoAlertes, id));
}

TEST_F(Services, SharingChanges)
{
    nbk::ChaineN const id = N(u"d");
    struct Cas {
        bool partage, impose, publique;
        bool accepte;
    };
    // Imposing or publishing is refused without sharing, as the first two rows show. The last row
    // turns everything off and is accepted.
    for (Cas const &c : std::vector<Cas>{{false, true, false, false},
                                         {false, false, true, false},
                                         {true, true, true, true},
                                         {true, false, false, true},
                                         {false, false, false, true}}) {
        SCOPED_TRACE(testing::Message() << c.partage << c.impose << c.publique);
        EXPECT_EQ(ModifiePartageDico(contexte, TypeDicoMots, id, c.partage, c.impose, c.publique), c.accepte);
    }
    // Turning sharing off re-activates a suspended dictionary and clears the
    // modified flag.
    InfoPartageDico &p = Partage(TypeDicoMots, id);
    // Shared again first, because otherwise the next call would not suspend the dictionary and
    // there would be nothing to re-activate.
    ASSERT_TRUE(ModifiePartageDico(contexte, TypeDicoMots, id, true, false, false));
    EXPECT_TRUE(ReagisAModificationDictionnaire(contexte, TypeDicoMots, id));
    // Records word 5 as modified while the dictionary is suspended. Turning sharing off must clear
    // this mark too, and not just the suspension.
    infos.consignes.ReagisAModificationMot(id, 5);
    p.estModifiay = true;
    // The same values change nothing, not even the modified flag.
    EXPECT_TRUE(ModifiePartageDico(contexte, TypeDicoMots, id, true, false, false));
    // The unchanged call returned true as well, so the flag left standing is the only sign that
    // nothing was done.
    EXPECT_TRUE(p.estModifiay);
    EXPECT_TRUE(ModifiePartageDico(contexte, TypeDicoMots, id, false, false, false));
    EXPECT_FALSE(p.estModifiay);
    EXPECT_FALSE(infos.consignes.EstSynchroSuspenduePourDico(TypeDicoMots, id));
    EXPECT_FALSE(infos.consignes.EstMotModifiay(id, 5));
    // Not the owner: refused.
    p.estProprietaire = false;
    // Refused although the values differ from the stored ones: ownership is checked whatever the
    // change asked for.
    EXPECT_FALSE(ModifiePartageDico(contexte, TypeDicoMots, id, true, false, false));
    EXPECT_FALSE(p.estPartageay);

    // Received outside a pull: replaced with a journal line, then filled.
    Partage(TypeDicoAlertes, id).estSupprimay = true;
    // The entry is marked as deleted beforehand to show that the new one replaces it outright. The
    // expected value further down does not carry that mark, so a merge of the two would fail the
    // comparison.
    AjouteInfoPartageDicoRecuHorsPull(trace, contexte, TypeDicoAlertes, id, UniChaine(u"g"), UniChaine(u"n"), 7,
                                      false, true, false, true, std::nullopt, Journal());
    ASSERT_EQ(lignes.size(), 1u);
    EXPECT_EQ(lignes[0], "AjouteInfoPartageDicoRecuHorsPull(): l'information de partage existe déjà pour ce "
                         "dictionnaire. On la remplace par la nouvelle.");
    // Starts from the default values and sets just what the call should have filled in. As whole
    // entries are compared, a field left over from the old entry shows up.
    InfoPartageDico attendu;
    attendu.guid = UniChaine(u"g");
    attendu.nom = UniChaine(u"n");
    attendu.version = 7;
    attendu.estProprietaire = false;
    attendu.estPartageay = true;
    attendu.estAbonnementPublic = true;
    // The state 2 goes with EstContenuRecuHorsPull answering true. The transfer and subscription
    // tests meet the states 0 and 1.
    attendu.etatContenu = 2;
    EXPECT_EQ(DonneInfoPartageDico(contexte, TypeDicoAlertes, id), attendu);
    EXPECT_TRUE(DonneInfoPartageDico(contexte, TypeDicoAlertes, id)->EstContenuRecuHorsPull());
    AjouteInfoPartageDicoRecuHorsPull(trace, contexte, TypeDicoAlertes, N(u"autre"), UniChaine(u"g"),
                                      UniChaine(u"n"), 1, true, false, false, false, UniChaine(u"moi"), Journal());
    // Still one line: "autre" had no entry before, so there was nothing to replace and nothing to
    // report.
    EXPECT_EQ(lignes.size(), 1u);
    EXPECT_EQ(DonneInfoPartageDico(contexte, TypeDicoAlertes, N(u"autre"))->nomUtilisateur, UniChaine(u"moi"));
    EXPECT_EQ(DonneInfoPartageDicos(contexte, TypeDicoAlertes).size(), 2u);
    EXPECT_TRUE(DonneInfoPartageDicos(contexte, eTypeDico{9}).empty());
    // Asking for the sharing of an unknown kind leaves an empty entry for that kind behind, so
    // this reading call does change the map.
    EXPECT_EQ(infos.infosPartageDicos.count(eTypeDico{9}), 1u);
}

TEST_F(Services, ModificationSuspendsOnlyOwnedSharedDictionaries)
{
    // avecInfo tells a dictionary without sharing entry from one whose entry says it is not
    // shared. Neither is suspended by a modification.
    struct Cas {
        char const *nom;
        bool partage, proprietaire, avecInfo;
        bool suspendu;
    };
    for (Cas const &c : std::vector<Cas>{{"local", false, true, false, false},
                                         {"owned, not shared", false, true, true, false},
                                         {"owned and shared", true, true, true, true},
                                         {"shared by someone else", true, false, true, false}}) {
        SCOPED_TRACE(c.nom);
        infos = DicoInfosComplementaires();
        // Calling Partage inserts an entry, so without this test the "local" row would no longer
        // be one without sharing information.
        if (c.avecInfo) {
            Partage(TypeDicoAlertes, N(u"l")).estPartageay = c.partage;
            Partage(TypeDicoAlertes, N(u"l")).estProprietaire = c.proprietaire;
        }
        EXPECT_EQ(ReagisAModificationDictionnaire(contexte, TypeDicoAlertes, N(u"l")), c.suspendu);
        EXPECT_EQ(infos.consignes.EstSynchroSuspenduePourDico(TypeDicoAlertes, N(u"l")), c.suspendu);
        // Already suspended stays suspended.
        infos.consignes.SuspendsSynchroPourDico(TypeDicoAlertes, N(u"l"));
        // The result tells whether the dictionary is suspended after the call, not whether the
        // call suspended it. It is therefore true even for the rows that are not owned or not
        // shared.
        EXPECT_TRUE(ReagisAModificationDictionnaire(contexte, TypeDicoAlertes, N(u"l")));
    }
}

TEST_F(Services, TransferToAnotherOwner)
{
    // Not the owner: a programming error, nothing changes.
    Partage(TypeDicoMots, N(u"x")).estProprietaire = false;
    // The owner is checked before anything is written, so the user name stays unset. The line ends
    // with the identifier of the dictionary.
    EXPECT_FALSE(ReagisATransfertDico(trace, contexte, TypeDicoMots, N(u"x"), false, UniChaine(u"paul"), Journal()));
    EXPECT_EQ(lignes, std::vector<std::string>{"Erreur de programmation: on a transféré un dictionnaire dont on "
                                               "n'était pas (ou plus) propriétaire : x\n"});
    EXPECT_FALSE(Partage(TypeDicoMots, N(u"x")).nomUtilisateur);
    // Emptied so that the next comparison can be made with the exact list of lines.
    lignes.clear();

    // A suspended dictionary is re-activated first, with the manipulation line.
    nbk::ChaineN const id = CreeMots();
    Partage(TypeDicoMots, id).estPartageay = true;
    Partage(TypeDicoMots, id).estModifiay = true;
    // Suspends the dictionary, which is owned and shared at this point. The transfer right is then
    // lost, yet the reaction to a transfer still goes through: it reports the suspension, lifts it
    // and records the new owner.
    ASSERT_TRUE(ReagisAModificationDictionnaire(contexte, TypeDicoMots, id));
    EXPECT_FALSE(PeutTransfererDico(contexte, TypeDicoMots, id));
    EXPECT_TRUE(ReagisATransfertDico(trace, contexte, TypeDicoMots, id, false, UniChaine(u"paul"), Journal()));
    EXPECT_EQ(lignes, std::vector<std::string>{"Erreur de manipulation: on a transféré un dictionnaire dont la "
                                               "publication était suspendue : " +
                                               to_string(id) + "\n"});
    // After the transfer the entry stays, under the new user name and without the modified flag,
    // and the dictionary itself is still there because the deletion argument was false.
    InfoPartageDico const &p = Partage(TypeDicoMots, id);
    EXPECT_FALSE(p.estProprietaire);
    EXPECT_FALSE(p.estModifiay);
    EXPECT_EQ(p.nomUtilisateur, UniChaine(u"paul"));
    // The state is 0 when the local copy is kept. The alert list transferred below with its
    // deletion gets 1.
    EXPECT_EQ(p.etatContenu, 0);
    EXPECT_FALSE(infos.consignes.EstSynchroSuspenduePourDico(TypeDicoMots, id));
    EXPECT_TRUE(DonneTypeDicoSiExiste(contexte, id, 3));

    // Deleted locally: the result is the deletion's.
    nbk::ChaineN const liste = CreeAlertes();
    // An empty journal function is accepted here too, and the transfer does its work without it.
    EXPECT_TRUE(ReagisATransfertDico(trace, contexte, TypeDicoAlertes, liste, true, UniChaine(u"léa"), FonctionJournal()));
    EXPECT_FALSE(DonneTypeDicoSiExiste(contexte, liste, 3));
    EXPECT_EQ(Partage(TypeDicoAlertes, liste).etatContenu, 1);
    // A dictionary that is not there cannot be deleted.
    EXPECT_FALSE(ReagisATransfertDico(trace, contexte, TypeDicoAlertes, N(u"absente"), true, UniChaine(u"léa"),
                                      Journal()));
    // The one line dates from the suspended transfer: the failed deletion of "absente" adds none.
    EXPECT_EQ(lignes.size(), 1u);
}

TEST_F(Services, EndOfPublicSubscription)
{
    // A real dictionary is needed, since the end of the subscription may also delete the local
    // copy.
    nbk::ChaineN const id = CreeMots();
    InfoPartageDico abonnement;
    abonnement.estProprietaire = false;
    abonnement.estAbonnementPublic = true;
    abonnement.estModifiay = true;
    Partage(TypeDicoMots, id) = abonnement;
    // With the deletion argument false the dictionary stays. Its entry turns from a public
    // subscription into a plain share by someone else: estPartageay becomes true though it was not
    // set before, and the modified flag is cleared.
    EXPECT_TRUE(ReagisAResiliationAbonnementPublic(contexte, TypeDicoMots, id, false, Journal()));
    InfoPartageDico const &p = Partage(TypeDicoMots, id);
    EXPECT_TRUE(p.estPartageay);
    EXPECT_FALSE(p.estProprietaire || p.estAbonnementPublic || p.estModifiay);
    EXPECT_EQ(p.etatContenu, 0);
    EXPECT_TRUE(DonneTypeDicoSiExiste(contexte, id, 1));
    // The subscription flag is already gone by now, but the call still accepts the entry and
    // deletes the dictionary, which moves the state from 0 to 1.
    EXPECT_TRUE(ReagisAResiliationAbonnementPublic(contexte, TypeDicoMots, id, true, Journal()));
    EXPECT_FALSE(DonneTypeDicoSiExiste(contexte, id, 1));
    EXPECT_EQ(Partage(TypeDicoMots, id).etatContenu, 1);
    // The third call has nothing left to delete, so it returns false, and it does so without a
    // line.
    EXPECT_FALSE(ReagisAResiliationAbonnementPublic(contexte, TypeDicoMots, id, true, Journal()));
    EXPECT_TRUE(lignes.empty());
}

TEST_F(Services, InstructionChanges)
{
    nbk::ChaineN const mots = CreeMots();
    nbk::ChaineN const alertes = CreeAlertes();
    // Suspended first, so that the change with a false value can be seen to lift the suspension.
    infos.consignes.SuspendsSynchroPourDico(TypeDicoAlertes, alertes);
    infos.infosDicos[TypeDicoMots][mots] = Info(u"avant");
    // In each change the flag says whether the synchronisation is to be suspended, and the
    // information is stored when it is given.
    std::vector<ChangementConsigneSynchro> const changements = {
        {mots, true, Info(u"après")},
        {N(u"inconnu"), true, std::nullopt},
        {alertes, false, InfoDico{}}, // an empty information is stored, not erased
    };
    std::vector<nbk::ChaineN> nonTrouvays;
    // The result lists the dictionaries found, in the order of the changes, and the unknown
    // identifiers go to the list behind the pointer. An unknown one in the middle does not stop
    // those after it: the alert list is still handled.
    EXPECT_EQ(AppliqueChangementsConsignesSynchroDicos(contexte, changements, &nonTrouvays, 3),
              (std::vector<nbk::ChaineN>{mots, alertes}));
    EXPECT_EQ(nonTrouvays, std::vector<nbk::ChaineN>{N(u"inconnu")});
    EXPECT_TRUE(infos.consignes.EstSynchroSuspenduePourDico(TypeDicoMots, mots));
    EXPECT_FALSE(infos.consignes.EstSynchroSuspenduePourDico(TypeDicoAlertes, alertes));
    EXPECT_EQ(DonneInfoDico(contexte, TypeDicoMots, mots), Info(u"après"));
    // Counted directly in the map to see that the key exists. ModifieInfoDico would have erased
    // the entry for the same empty information.
    ASSERT_EQ(infos.infosDicos[TypeDicoAlertes].count(alertes), 1u);
    // Under a mask of words only the alert list is not found; no pointer, no list.
    EXPECT_EQ(AppliqueChangementsConsignesSynchroDicos(contexte, changements, nullptr, 1),
              std::vector<nbk::ChaineN>{mots});
}

TEST_F(Services, UnloadingByMask)
{
    // Puts one item of each kind in all four stores: information, sharing, suspensions and
    // adjustments. A mask that reached the wrong kind or missed a store would then be noticed.
    auto const remplis = [this] {
        infos = DicoInfosComplementaires();
        for (eTypeDico const type : {TypeDicoMots, TypeDicoAlertes}) {
            infos.infosDicos[type][N(u"d")] = Info(u"i");
            Partage(type, N(u"d")).guid = UniChaine(u"g");
            infos.consignes.SuspendsSynchroPourDico(type, N(u"d"));
            AjustementDicos a;
            a.typeDico = type;
            // Gives each adjustment an identifier of its own.
            a.id[0] = static_cast<uint8_t>(type);
            infos.ajustements.insert(a);
        }
    };
    auto const decharge = [this] (uint32_t masque) {
        // The order the settings service uses.
        DechargeInfoDicos(contexte, masque);
        DechargeInfoPartageDicos(contexte, masque);
        DechargeConsignesSynchroDicos(contexte, masque);
        DechargeAjustementsDicos(contexte, masque);
    };
    // True only when all four stores are unloaded for the mask, so one store left behind is enough
    // to fail.
    auto const decharges = [this](uint32_t masque) {
        return EstInfoDicosDechargee(contexte, masque) && EstInfoPartageDicosDechargee(contexte, masque) &&
               SontConsignesSynchroDicosDechargees(contexte, masque) && SontAjustementsDicosDecharges(contexte, masque);
    };
    struct Cas {
        uint32_t masque;
        bool motsRestent, alertesRestent;
    };
    for (Cas const &c : std::vector<Cas>{{0, true, true}, {1, false, true}, {2, true, false}, {3, false, false}}) {
        SCOPED_TRACE(c.masque);
        remplis();
        // The stores have just been filled, so a mask naming a kind must find them loaded. Mask 0
        // names no kind and is satisfied even then.
        EXPECT_EQ(decharges(c.masque), c.masque == 0);
        decharge(c.masque);
        EXPECT_TRUE(decharges(c.masque));
        // Checked kind by kind after the unloading: mask 1 must leave the words unloaded and the
        // alert rules in place, and mask 2 the reverse.
        EXPECT_EQ(decharges(MasqueDicoMots), !c.motsRestent);
        EXPECT_EQ(decharges(MasqueDicoAlertes), !c.alertesRestent);
        EXPECT_EQ(DonneInfoDico(contexte, TypeDicoMots, N(u"d")).has_value(), c.motsRestent);
        EXPECT_EQ(DonneInfoPartageDico(contexte, TypeDicoAlertes, N(u"d")).has_value(), c.alertesRestent);
        // Kind entries stay, emptied.
        EXPECT_EQ(infos.infosDicos.size(), 2u);
        EXPECT_EQ(infos.infosPartageDicos.size(), 2u);
    }
    // An adjustment of another kind is taken by every mask.
    remplis();
    AjustementDicos autre;
    autre.typeDico = eTypeDico{5};
    autre.id[0] = 9;
    infos.ajustements.insert(autre);
    // Mask 0 was satisfied by the same filling a moment ago; the adjustment of kind 5 alone makes
    // the answer false.
    EXPECT_FALSE(SontAjustementsDicosDecharges(contexte, 0));
    DechargeAjustementsDicos(contexte, 0);
    // Of the three adjustments two remain: the words and the alert rules are not named by mask 0
    // and stay.
    EXPECT_EQ(infos.ajustements.size(), 2u);
    EXPECT_TRUE(SontAjustementsDicosDecharges(contexte, 0));

    // The information of one kind replaced as a whole.
    InitialiseInfoDicos(contexte, TypeDicoAlertes, {{N(u"n"), Info(u"n")}});
    // The size is 1 and not 2: the entry "d" from the filling has given way to "n" instead of
    // standing beside it.
    EXPECT_EQ(infos.infosDicos[TypeDicoAlertes].size(), 1u);
    InitialiseInfoPartageDicos(contexte, TypeDicoMots, {});
    EXPECT_TRUE(infos.infosPartageDicos[TypeDicoMots].empty());
}

TEST_F(Services, CategoryMaps)
{
    struct Cas {
        uint32_t categ;
        int fr, en, ml; // -1: none
    };
    // The three numberings drift apart. The French one is the engine's number less one from 1 to
    // 9. The English one has no counterpart for 5, so 6 gives 5 in French but 4 in English. The
    // bilingual one knows 6 and 7 alone, as 0 and 1. Zero, 10 and the largest value have no
    // counterpart in any of them.
    std::vector<Cas> const table = {{0, -1, -1, -1}, {1, 0, 0, -1}, {2, 1, 1, -1}, {3, 2, 2, -1},
                                    {4, 3, 3, -1},   {5, 4, -1, -1}, {6, 5, 4, 0},  {7, 6, 5, 1},
                                    {8, 7, 6, -1},   {9, 8, -1, -1}, {10, -1, -1, -1}, {0xffffffffu, -1, -1, -1}};
    for (Cas const &c : table) {
        SCOPED_TRACE(c.categ);
        // Emptied for each row, because the number of lines is compared exactly.
        lignes.clear();
        std::optional<CategorieFR> const fr = DonneNoCategorieFR(trace, c.categ, Journal());
        std::optional<CategorieEN> const en = DonneNoCategorieEN(trace, c.categ, Journal());
        std::optional<CategorieML> const ml = DonneNoCategorieML(trace, c.categ, Journal());
        EXPECT_EQ(fr ? static_cast<int>(*fr) : -1, c.fr);
        EXPECT_EQ(en ? static_cast<int>(*en) : -1, c.en);
        EXPECT_EQ(ml ? static_cast<int>(*ml) : -1, c.ml);
        // Each comparison adds 1 when its counterpart is missing: for category 5 that is 0 + 1 +
        // 1, so two identical lines are expected.
        std::size_t const manquantes = (c.fr < 0) + (c.en < 0) + (c.ml < 0);
        EXPECT_EQ(lignes, std::vector<std::string>(manquantes, "Il n'y a pas de catégorie associée.\n"));
    }
    // Of the nine French categories, 7 alone has private inflections.
    for (int v = 0; v <= 8; ++v)
        EXPECT_EQ(DonneAFlexionsPrivees(CategorieFR{v}), v == 7) << v;
    // The same number 7 in the English numbering is another category, so the answer depends on the
    // type as well as on the value.
    EXPECT_FALSE(DonneAFlexionsPrivees(CategorieEN{7}));
    EXPECT_FALSE(DonneAFlexionsPrivees(CategorieML{1}));
}

TEST_F(Services, WordDetail)
{
    // Builds the same word for every case, so the differences in the details come from the
    // language of the entry and its category alone. Both definitions are always set, which shows
    // which of them each kind of detail takes up.
    auto const mot = [this](std::shared_ptr<rdico::InfoFormeCanoniqueDicoPerso> entree, uint32_t categ) {
        entree->_MetsForme(N(u"glorbe"), false);
        entree->_MetsCateg(categ);
        rdico::InfoFormeCanoniqueDicoPerso::ListeFlexions flexions;
        flexions.Ajoute(rdico::InfoFormeFlechieDicoPerso(1, N(u"glorbe")));
        flexions.Ajoute(rdico::InfoFormeFlechieDicoPerso(2, N(u"glorbes")));
        entree->MetsFormesFlechies(flexions);
        // One trait has a value and the next is zero, to tell those that are kept from those that
        // are dropped.
        entree->MetsValeurDuTrait(111, 1, false);
        entree->MetsValeurDuTrait(300, 0, true);
        entree->MetsDefinition(eLangue::Francais, N(u"une chose"));
        entree->MetsDefinition(eLangue::Anglais, N(u"a thing"));
        // The language is read here, before the entry is moved away on the following line;
        // afterwards the pointer is empty and must not be used.
        CtrlDicoPerso::MotModifiableDicoPerso m(&contexte.dicos, entree->Langue());
        m.MetsInfo(std::move(entree));
        return m;
    };

    // French, common noun: inflections, the non-zero traits, the definition.
    auto const fr = DonneDetailMot(trace, mot(fabrique->CreeInfoFormeCanoniqueDicoPerso(2), 1), Journal());
    // Index 0 is the French detail. The assertion guards the optional and the variant together, as
    // std::get throws when another alternative is held.
    ASSERT_TRUE(fr && fr->index() == 0);
    DetailMotFR const &detailFR = std::get<DetailMotFR>(*fr);
    EXPECT_EQ(detailFR.categorie, CategorieFR{0});
    EXPECT_EQ(detailFR.graphie, N(u"glorbe"));
    EXPECT_EQ(detailFR.flexions, (std::vector<Flexion>{{1, N(u"glorbe")}, {2, N(u"glorbes")}}));
    // Trait 300 is missing because its value is zero, and the list holds trait numbers without
    // their values.
    EXPECT_EQ(detailFR.attributs, std::vector<uint32_t>{111});
    EXPECT_EQ(detailFR.definitionFR, N(u"une chose"));
    EXPECT_TRUE(detailFR.traductions.empty());

    // French engine category 8: its inflections are private.
    auto const verbe = DonneDetailMot(trace, mot(fabrique->CreeInfoFormeCanoniqueDicoPerso(2), 8), Journal());
    ASSERT_TRUE(verbe && verbe->index() == 0);
    // Engine category 8 becomes French category 7, the one with private inflections. The two forms
    // given to the word are left out of the detail.
    EXPECT_EQ(std::get<DetailMotFR>(*verbe).categorie, CategorieFR{7});
    EXPECT_TRUE(std::get<DetailMotFR>(*verbe).flexions.empty());

    // English and bilingual words.
    auto const en = DonneDetailMot(
        trace, mot(std::make_shared<rdico::InfoFormeCanoniqueDicoPersoLangueNonGeree>(4), 3), Journal());
    // An English entry gives the second alternative, and category 3 becomes 2 in the English
    // numbering.
    ASSERT_TRUE(en && en->index() == 1);
    EXPECT_EQ(std::get<DetailMotEN>(*en).categorie, CategorieEN{2});
    auto const ml =
        DonneDetailMot(trace, mot(std::make_shared<rdico::InfoFormeCanoniqueDicoPersoMultilingue>(), 7), Journal());
    // A bilingual entry gives the third alternative. Category 7 becomes 1 there, and this detail
    // carries both definitions.
    ASSERT_TRUE(ml && ml->index() == 2);
    DetailMotML const &detailML = std::get<DetailMotML>(*ml);
    EXPECT_EQ(detailML.categorie, CategorieML{1});
    EXPECT_EQ(detailML.definitionFR, N(u"une chose"));
    EXPECT_EQ(detailML.definitionEN, N(u"a thing"));
    EXPECT_TRUE(lignes.empty());

    // No counterpart: no value and one line each.
    EXPECT_FALSE(DonneDetailMot(
        trace, mot(std::make_shared<rdico::InfoFormeCanoniqueDicoPersoLangueNonGeree>(4), 5), Journal()));
    EXPECT_FALSE(DonneDetailMot(trace, mot(std::make_shared<rdico::InfoFormeCanoniqueDicoPersoMultilingue>(), 1),
                                Journal()));
    EXPECT_FALSE(DonneDetailMot(
        trace, mot(std::make_shared<rdico::InfoFormeCanoniqueDicoPersoLangueNonGeree>(8), 1), Journal()));
    // The lines stand in the order of the calls: English has no counterpart for 5, nor the
    // bilingual numbering for 1. The last word fails on its language, so its line speaks of the
    // language and no category line is added.
    EXPECT_EQ(lignes, (std::vector<std::string>{"Il n'y a pas de catégorie associée.\n",
                                                "Il n'y a pas de catégorie associée.\n",
                                                "Le bit langue n'est pas supporté.\n"}));
}

} // namespace
