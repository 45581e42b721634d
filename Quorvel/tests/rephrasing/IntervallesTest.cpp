// The records that follow the edits of the text: the edit-following rule for
// each kind of record, with and without invalidation, edits out of the text
// and over several records, the priority order of the waiting requests and the
// overlap test, and the records' own members.

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Quorvel/rephrasing/ElementReformulation.h"
#include "Quorvel/rephrasing/IntervalleANePasReformuler.h"
#include "Quorvel/rephrasing/Reformulation.h"
#include "Quorvel/tests/rephrasing/RecordsEssai.h"
#include "libparlance/corrector/CtrlCorrReformulation.h"

using namespace essais_reformulation_records;

namespace {

enum class Sorte { Unite, Exclu, ExcluSansInvalider, Record, RecordEnApplication };

std::shared_ptr<IntervalleQuiSeMetsAJour> Fais(Sorte sorte, IntervallePos i)
{
    switch (sorte) {
    case Sorte::Unite:
        return std::make_shared<ElementReformulation>(i, UniChaine(u"x"), nullptr, eTypeReformulationReecriture, 1);
    case Sorte::Exclu:
    case Sorte::ExcluSansInvalider:
        return std::make_shared<IntervalleANePasReformuler>(i, nullptr, false);
    case Sorte::Record:
    case Sorte::RecordEnApplication: {
        auto r = std::make_shared<Reformulation>();
        r->MetsIntervalle(i);
        r->applicationEnCours = sorte == Sorte::RecordEnApplication;
        return r;
    }
    }
    return nullptr;
}

struct CasEdition {
    char const *nom;
    Sorte sorte;
    IntervallePos modification;
    int decalage;
    IntervallePos attendu;
    bool valide;
};

// Every case starts from [10, 20).
std::vector<CasEdition> const kEditions = {
    {"insertion avant", Sorte::Unite, {5, 5}, 3, {13, 23}, true},
    {"insertion au debut", Sorte::Unite, {10, 10}, 3, {10, 23}, false},
    {"insertion a la fin", Sorte::Unite, {20, 20}, 3, {10, 23}, false},
    {"insertion a la fin, exclu", Sorte::Exclu, {20, 20}, 3, {10, 23}, false},
    {"insertion a la fin, exclu sans invalider", Sorte::ExcluSansInvalider, {20, 20}, 3, {10, 23}, true},
    {"insertion apres", Sorte::Unite, {25, 25}, 3, {10, 20}, true},
    {"suppression dedans", Sorte::Unite, {12, 15}, -3, {10, 17}, false},
    {"suppression dedans, exclu sans invalider", Sorte::ExcluSansInvalider, {12, 15}, -3, {10, 17}, true},
    // The start passes below zero and the end stays: invalid because touched,
    // not because empty.
    {"suppression englobante", Sorte::Unite, {5, 25}, -20, {-10, 20}, false},
    {"suppression exacte, exclu sans invalider", Sorte::ExcluSansInvalider, {10, 20}, -10, {10, 10}, false},
    {"edition nulle ailleurs", Sorte::Unite, {30, 30}, 0, {10, 20}, true},
    {"edition nulle au bord", Sorte::Unite, {20, 20}, 0, {10, 20}, false},
    {"positions negatives", Sorte::Unite, {-8, -4}, 2, {12, 22}, true},
    // The start passes the end: invalid, whichever way it went.
    {"remplacement plus long que le texte", Sorte::Unite, {0, 40}, 1000, {1010, 20}, false},
    // A unit is never kept by an edit that touches it.
    {"unite sans invalider", Sorte::Unite, {12, 15}, -3, {10, 17}, false},
    {"record touche", Sorte::Record, {12, 15}, -3, {10, 17}, false},
    {"record en application", Sorte::RecordEnApplication, {10, 20}, 5, {10, 25}, true},
    // A record is not invalidated for being emptied: its proposal says what
    // to put back.
    {"record vide en application", Sorte::RecordEnApplication, {10, 20}, -10, {10, 10}, true},
};

TEST(SuiviIntervalles, RegleDesEditions)
{
    for (CasEdition const &c : kEditions) {
        SCOPED_TRACE(c.nom);
        auto r = Fais(c.sorte, {10, 20});
        // Records and units are asked not to invalidate too: they must not
        // listen.
        bool const sansInvalider = c.sorte != Sorte::Exclu;
        bool const reponse = r->MetsAJour(c.decalage, c.modification, sansInvalider);
        EXPECT_EQ(r->DonneIntervalle().debut, c.attendu.debut);
        EXPECT_EQ(r->DonneIntervalle().fin, c.attendu.fin);
        EXPECT_EQ(r->EstValide(), c.valide);
        EXPECT_EQ(reponse, c.valide);
    }
}

// Validity never comes back, and the interval keeps moving once invalid.
TEST(SuiviIntervalles, InvalideResteInvalide)
{
    auto r = Fais(Sorte::Exclu, {10, 20});
    r->Invalide();
    EXPECT_FALSE(r->MetsAJour(3, {0, 0}, true));
    EXPECT_EQ(r->DonneIntervalle().debut, 13);
    EXPECT_EQ(r->DonneIntervalle().fin, 23);
}

// One edit over several records, each told in turn, as the controller does.
TEST(SuiviIntervalles, EditionSurPlusieursRecords)
{
    std::vector<std::shared_ptr<IntervalleQuiSeMetsAJour>> records = {
        Fais(Sorte::Unite, {0, 8}), Fais(Sorte::Unite, {10, 20}), Fais(Sorte::Unite, {22, 30}),
        Fais(Sorte::Unite, {40, 50})};
    // [5, 25) replaced by 2 characters.
    for (auto &r : records)
        r->MetsAJour(2 - 20, {5, 25}, false);
    EXPECT_FALSE(records[0]->EstValide());
    EXPECT_FALSE(records[1]->EstValide());
    EXPECT_FALSE(records[2]->EstValide());
    ASSERT_TRUE(records[3]->EstValide());
    EXPECT_EQ(records[3]->DonneIntervalle().debut, 22);
    EXPECT_EQ(records[3]->DonneIntervalle().fin, 32);
}

// The differences of a record's current proposal that lie after the edit's
// start move with it, on the engine's own differences.
TEST(SuiviIntervalles, RecordDeplaceSesDifferences)
{
    std::u16string const phrase = u"Il a été décidé de partir tôt.";
    auto r = Record(phrase, {u"Nous avons décidé de partir tôt."}, 100);
    ASSERT_NE(r, nullptr);
    auto const avant = r->DonneDifferencesCourantes();
    ASSERT_FALSE(avant.empty());
    // Insertion before the record: everything moves.
    EXPECT_TRUE(r->MetsAJour(4, {50, 50}, false));
    EXPECT_EQ(r->DonneIntervalle().debut, 104);
    auto const apres = r->DonneDifferencesCourantes();
    for (std::size_t k = 0; k < avant.size(); ++k)
        EXPECT_EQ(apres[k].position, avant[k].position + 4);
    // The proposal being applied over the whole record keeps it valid, and
    // the differences after the edit's start move.
    r->applicationEnCours = true;
    IntervallePos const i = r->DonneIntervalle();
    EXPECT_TRUE(r->MetsAJour(2, i, false));
    auto const applique = r->DonneDifferencesCourantes();
    for (std::size_t k = 0; k < avant.size(); ++k)
        EXPECT_EQ(applique[k].position, apres[k].position + (apres[k].position > i.debut ? 2 : 0));
    // MetsIntervalle moves the differences by the change of start.
    r->MetsIntervalle({i.debut - 4, i.fin});
    auto const deplace = r->DonneDifferencesCourantes();
    for (std::size_t k = 0; k < avant.size(); ++k)
        EXPECT_EQ(deplace[k].position, applique[k].position - 4);
}

TEST(SuiviIntervalles, Chevauchement)
{
    struct Cas {
        IntervallePos a, b;
        bool attendu;
    };
    for (Cas const &c : std::vector<Cas>{{{1, 5}, {5, 9}, true},
                                         {{1, 5}, {6, 9}, false},
                                         {{6, 9}, {1, 5}, false},
                                         {{1, 9}, {3, 4}, true},
                                         {{3, 3}, {3, 3}, true}})
        EXPECT_EQ(IntervallesSeChevauchent(c.a, c.b), c.attendu) << c.a.debut << "," << c.b.debut;
}

TEST(SuiviIntervalles, OrdreDePriorite)
{
    Filtre const *const courant = reinterpret_cast<Filtre const *>(0x10);
    Filtre const *const autre = reinterpret_cast<Filtre const *>(0x20);
    auto const u = [](IntervallePos i, Filtre const *p, int origine) {
        return std::make_shared<ElementReformulation>(i, UniChaine(u"x"), p, eTypeReformulationReecriture, origine);
    };
    ComparePrioriteElements ordre{{100, 200}, courant, false};
    struct Cas {
        char const *nom;
        std::shared_ptr<ElementReformulation> a, b;
        bool selection;
        bool aAvantB;
        bool bAvantA;
    };
    std::vector<Cas> const cas = {
        {"selection d'abord", u({0, 5}, autre, 3), u({120, 130}, courant, 1), true, true, false},
        {"origine ignoree sans selection", u({0, 5}, autre, 3), u({120, 130}, courant, 1), false, false, true},
        {"prisme courant d'abord", u({0, 5}, courant, 1), u({120, 130}, autre, 1), false, true, false},
        {"visible d'abord", u({0, 5}, courant, 1), u({190, 210}, courant, 1), false, false, true},
        {"visibles par debut", u({150, 160}, courant, 1), u({120, 130}, courant, 1), false, false, true},
        {"distance", u({210, 230}, courant, 1), u({40, 60}, courant, 1), false, true, false},
        {"egaux", u({210, 230}, courant, 1), u({210, 230}, courant, 1), false, false, false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        ordre.selectionDabord = c.selection;
        EXPECT_EQ(ordre(c.a, c.b), c.aAvantB);
        EXPECT_EQ(ordre(c.b, c.a), c.bAvantA);
    }
}

TEST(SuiviIntervalles, UniteEtSonRecord)
{
    auto unite = Unite(u"Il a été décidé.", 7);
    unite->MetsMessage(UniChaine(u"Aucune reformulation"));
    auto record = unite->DonneReformulation();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(unite->DonneReformulation(), record);
    EXPECT_EQ(record->DonneIntervalle().debut, 7);
    EXPECT_EQ(U8(record->texte), "Il a été décidé.");
    // A message set once the record exists reaches it; cleared, both clear.
    unite->MetsMessage(UniChaine(u"Erreur"));
    ASSERT_TRUE(record->message.has_value());
    EXPECT_EQ(U8(*record->message), "Erreur");
    unite->MetsMessage(std::nullopt);
    EXPECT_FALSE(record->message.has_value());
    // Asked again from the record: the same record, the same stretch.
    int appels = 0;
    auto relance = std::make_shared<ElementReformulation>(record, [&](std::shared_ptr<ElementReformulation>) { ++appels; });
    EXPECT_EQ(relance->DonneReformulation(), record);
    EXPECT_EQ(relance->DonneIntervalle().fin, record->DonneIntervalle().fin);
    EXPECT_EQ(relance->nbEnvois, 0);
    EXPECT_FALSE(relance->requeteEnCours);
    relance->rappel(relance);
    EXPECT_EQ(appels, 1);
    // A unit not held by a shared pointer cannot make its record.
    ElementReformulation seule(IntervallePos{0, 1}, UniChaine(u"x"), nullptr, eTypeReformulationReecriture, 1);
    EXPECT_THROW(seule.DonneReformulation(), std::bad_weak_ptr);
}

// An answer taken by its unit: a record per block for a new unit; for a unit
// that has its record (asked again from it), that record with the answer's
// proposals, so the sentence's row stays the one row; an answer in several
// blocks keeps every block.
TEST(SuiviIntervalles, ResultatsDUneUnite)
{
    std::u16string const premiere = u"Le chat dort sur le tapis.";
    std::u16string const source = premiere + u" Il a été décidé de partir tôt.";
    std::u16string const proposee = u"Le chien dort sur le tapis. Nous avons décidé de partir tôt.";
    auto const blocs = [](std::u16string const &texte, std::u16string const &proposition) {
        return DiffReformulation::RegroupeParBloc(*soutien_quorvel::MoteurCorrecteur::Contexte(), nbk::ChaineN(texte),
                                                  eTypeReformulationReecriture, {nbk::ChaineN(proposition)});
    };
    ASSERT_EQ(blocs(source, proposee).size(), 2u);

    auto unite = Unite(source, 4);
    auto lot = blocs(source, proposee);
    auto const records = unite->PrendsResultats(lot, nullptr);
    EXPECT_TRUE(lot.empty()) << "the blocks are consumed";
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(unite->reformulation, nullptr);
    EXPECT_EQ(records[1]->DonneIntervalle().debut, 4 + static_cast<int32_t>(source.find(u"Il")));

    // The first sentence asked again from its record, whose answer was an
    // error: the same record, with the new proposal.
    std::shared_ptr<Reformulation> const connu = records[0];
    connu->propositions.clear();
    connu->message = UniChaine(u"Erreur");
    auto relance = std::make_shared<ElementReformulation>(connu, ElementReformulation::Rappel{});
    lot = blocs(premiere, u"Le chien dort sur le tapis.");
    auto const repris = relance->PrendsResultats(lot, nullptr);
    ASSERT_EQ(repris.size(), 1u);
    EXPECT_EQ(repris[0], connu);
    ASSERT_EQ(connu->propositions.size(), 1u);
    EXPECT_EQ(U8(connu->propositions[0]->TextePropose()), "Le chien dort sur le tapis.");
    EXPECT_EQ(connu->DonneIntervalle(), IntervallePos(4, 4 + static_cast<int32_t>(premiere.size())));
    // Nothing usable: the known record is left as it was.
    std::vector<DiffReformulation::ReformulationsParBloc> rien;
    EXPECT_TRUE(relance->PrendsResultats(rien, nullptr).empty());
    EXPECT_EQ(connu->propositions.size(), 1u);

    // A unit shown with its record while asked, answered in two blocks:
    // both blocks' records, none lost, the shown record untouched.
    auto montree = Unite(source, 4);
    std::shared_ptr<Reformulation> const attente = montree->DonneReformulation();
    lot = blocs(source, proposee);
    auto const deux = montree->PrendsResultats(lot, nullptr);
    ASSERT_EQ(deux.size(), 2u);
    EXPECT_NE(deux[0], attente);
    EXPECT_TRUE(attente->propositions.empty());

    // A unit not held by a shared pointer gives nothing, and throws nothing.
    ElementReformulation seule(IntervallePos{0, static_cast<int32_t>(source.size())}, UniChaine(source), nullptr,
                               eTypeReformulationReecriture, 1);
    lot = blocs(source, proposee);
    EXPECT_TRUE(seule.PrendsResultats(lot, nullptr).empty());
}

TEST(SuiviIntervalles, IntervalleExclu)
{
    IntervalleANePasReformuler erreur({1, 4}, nullptr, true);
    IntervalleANePasReformuler vide({1, 4}, nullptr, false);
    EXPECT_TRUE(erreur.apresErreur);
    EXPECT_FALSE(vide.apresErreur);
    EXPECT_TRUE(vide.EstAffichable());
    vide.MetsAffichable(false);
    EXPECT_FALSE(vide.EstAffichable());
}

} // namespace
