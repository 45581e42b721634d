/*
 * Ties a real AlertesPerso to a mocked context, so that code asking the context for its alerts
 * gets the very collection the test fills. A test makes lists with Liste, which also adds them to
 * the collection, and rules with Textuelle or ParMot. It then looks at the outcome through
 * Entrees, Reanalyse, the output buffers or the calls the delegate recorded. The fixture keeps the
 * source texts and a share of the output buffers, so both last until the test ends.
 */
#pragma once

// The alert collection under test: a fixture context whose alert collection is
// a real one with the mini lexicon, a recording delegate, lists read from small
// documents that write into buffers of their own, and rules made in one line.

#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "libcorekit/foundation/TamponMemoire.h"
#include "libparlance/types/InfoMot.h"
#include "libparlance/personal/AlertePerso.h"
#include "libparlance/personal/AlertesPerso.h"
#include "libparlance/personal/DelegueDonneesInfosPersonnelles.h"
#include "libparlance/personal/DicoAlertesPerso.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/personal/LexiqueAlertes.h"

namespace essai_alertes {

using ::testing::Const;
using ::testing::NiceMock;
using ::testing::ReturnRef;

// What the host hears.
class DelegueEnregistreur : public DelegueDonneesInfosPersonnelles {
public:
    // The defaulted comparison lets a test compare a whole sequence of calls with an expected one
    // in a single assertion.
    struct Appel {
        std::string dico;
        std::vector<std::string> ids;
        bool operator==(Appel const &) const = default;
    };

    void EtatsMotDicoOntChange(nbk::ChaineN const &idDico, nbk::ListeC<nbk::ChaineN> const &ids) override
    {
        Appel a{nbk::to_string(idDico), {}};
        for (nbk::ChaineN const &id : ids)
            a.ids.push_back(nbk::to_string(id));
        changements.push_back(a);
    }
    // Only the overload with string identifiers is recorded; the ones with numbers are overridden
    // to do nothing, so calls to them leave no trace in the vectors.
    void EtatsMotDicoOntChange(nbk::ChaineN const &, nbk::ListeC<uint32_t> const &) override {}
    void DicoAEteEnregistray(nbk::ChaineN const &idDico) const override
    {
        enregistrements.push_back(nbk::to_string(idDico));
    }
    void MotsModifiay(nbk::ChaineN const &, nbk::ListeC<uint32_t> const &) override {}
    void MotsSupprimay(nbk::ChaineN const &, nbk::ListeC<uint32_t> const &) override {}

    std::vector<Appel> changements;
    // Mutable because the save notification is a const method and still has to record the call.
    mutable std::vector<std::string> enregistrements;
};

// A word of an analysed sentence, known by its identity.
class MotPhrase : public InfoMot {
public:
    // The identity given here is handed back unchanged whatever the flag, and the other answers
    // are fixed.
    explicit MotPhrase(IdMot id) : id(std::move(id)) {}
    eLangue DonneLangue() const override { return eLangue::Francais; }
    void DonneIdentDicoEtNoMot(IdMot &sortie, bool) const override { sortie = id; }
    bool EstMotPourPrismeMots(bool) const override { return false; }
    int DonneTypeLexical() const override { return 0; }
    void DonneEtymologies(std::vector<Etymologie> &, bool) const override {}
    MotPourPrismeMots *CreeMotPourPrismeMots(bool) const override { return nullptr; }

    IdMot id;
};

struct AlertesPersoTest : ::testing::Test {
    // The const and non-const accessors are separate overloads for the mock, so each needs its own
    // default; Const() selects the const one. Both return the fixture's own collection by
    // reference. The raw lexicon pointer is taken before the move, because the unique_ptr is null
    // afterwards.
    AlertesPersoTest()
    {
        ON_CALL(contexte, DonneAlertesPerso()).WillByDefault(ReturnRef(alertes));
        ON_CALL(Const(contexte), DonneAlertesPerso()).WillByDefault(ReturnRef(alertes));
        auto r = std::make_unique<RovavoAlertes>();
        rovavo = r.get();
        alertes.MetsRovavo(std::move(r));
        alertes.MetsDelegue(&delegue);
    }

    // A stream over a text that lives as long as the test.
    std::shared_ptr<nbk::TamponMemoire> Flux(std::string texte)
    {
        // The text is stored first and the pointer is taken from the stored string, not from the
        // parameter, which dies when the function returns.
        textes.push_back(std::move(texte));
        return std::make_shared<nbk::TamponMemoire>(textes.back().data(), textes.back().size(), false);
    }

    // A loaded list read from an empty document, that writes into its own buffer.
    std::shared_ptr<DicoAlertesPerso> Liste(char16_t const *id)
    {
        // The buffer is shared between the list and the fixture, so a test can still read what the
        // list wrote.
        auto sortie = std::make_shared<nbk::TamponMemoire>(256, false);
        sorties.push_back(sortie);
        auto dico = std::make_shared<DicoAlertesPerso>(
            contexte, Flux(R"({"Version":100,"Nom":"Liste","GUID":")" + nbk::to_string(nbk::ChaineN(id)) + R"(","Alertes":[]})"),
            sortie, UniChaine(u"Liste"), true, false);
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value. A failure therefore prints the list's message and carries on.
        EXPECT_TRUE(dico->EstInitialisay()) << nbk::to_string(T(dico->DonneMessageErreurInitialisation()));
        UniChaine erreur;
        // Getting the same pointer back is the sign that the collection accepted this list;
        // otherwise the error text is printed.
        EXPECT_EQ(alertes.AjouteDico(dico, erreur, true), dico) << nbk::to_string(T(erreur));
        return dico;
    }

    // A complete textual rule (check only, or replacement by a text).
    static std::shared_ptr<AlertePerso> Textuelle(char16_t const *id, char16_t const *declencheur,
                                                  char16_t const *suggestion = nullptr, uint32_t langue = 2)
    {
        auto a = AlertePerso::CreeAlertePerso();
        a->MetsIdUnique(id);
        // The type depends on the pointer, not the text: null gives a check-only rule, while an
        // empty string still gives a replacement rule, with an empty correction.
        a->MetsType(suggestion ? kTypeAlertePersoRemplacementTexte : kTypeAlertePersoVerification);
        a->MetsDeclencheur(nullptr, declencheur, langue);
        if (suggestion)
            a->MetsCorrection(nullptr, suggestion);
        // A static function has no access to the fixture's context, so a temporary one serves for
        // this call.
        a->MetsTitre(NiceMock<fixture::ContextePersoFake>(), u"Titre");
        a->MetsExplication(u"Explication");
        return a;
    }

    // Both trigger and correction are words from the lexicon, so the texts are empty and the
    // trigger's language is 0. The correction is the same word each time; only the trigger varies.
    // The lexicon must still be in place when this is called.
    std::shared_ptr<AlertePerso> ParMot(char16_t const *id, char16_t const *code)
    {
        auto a = AlertePerso::CreeAlertePerso();
        a->MetsIdUnique(id);
        a->MetsType(kTypeAlertePersoRemplacementMot);
        a->MetsDeclencheur(rovavo->Mot(code).get(), u"", 0);
        a->MetsCorrection(rovavo->Mot(u"FR:remedier").get(), u"");
        a->MetsTitre(NiceMock<fixture::ContextePersoFake>(), u"Titre");
        a->MetsExplication(u"Explication");
        return a;
    }

    // The entries under a trigger: rule identifier and replacement.
    std::vector<std::string> Entrees(char16_t const *declencheur) const
    {
        // A trigger missing from the table gives an empty vector, not a failure. Otherwise each
        // entry becomes one string: rule "r1" with replacement "use" reads "r1=use", in the order
        // the table holds them.
        std::vector<std::string> r;
        auto const *valeur = alertes.DonneTableDeclencheurs().Trouve(nbk::ChaineN(declencheur));
        if (valeur == nullptr)
            return r;
        for (auto const &e : valeur->entrees)
            r.push_back(nbk::to_string(e.alerte->DonneIdUnique()) + "=" + nbk::to_string(e.remplacement));
        return r;
    }

    // Without a set of words, the question rests on the sentence's text alone.
    bool Reanalyse(char16_t const *phrase, std::set<InfoMot const *> const &mots = {}) const
    {
        return alertes.PhraseDoitEtreReanalysee(mots, UniChaine(phrase));
    }

    // The order matters: members are built in order of declaration, and alertes takes contexte in
    // its constructor.
    NiceMock<fixture::ContextePersoFake> contexte;
    AlertesPerso alertes{contexte};
    // Not owned: it points at the lexicon handed to alertes, and serves to look words up by code.
    RovavoAlertes *rovavo = nullptr;
    DelegueEnregistreur delegue;
    std::vector<std::shared_ptr<nbk::TamponMemoire>> sorties;
    // A deque, because adding at its end leaves the existing strings where they are. In a vector,
    // growth could move them and break the pointers that earlier streams hold.
    std::deque<std::string> textes;
};

// List identifiers.
inline constexpr char16_t kL1[] = u"11111111-1111-1111-1111-111111111111";
// The same identifier as kL1 in narrow characters, the form in which the delegate records list
// identifiers.
inline constexpr char kL1Texte[] = "11111111-1111-1111-1111-111111111111";

} // namespace essai_alertes
