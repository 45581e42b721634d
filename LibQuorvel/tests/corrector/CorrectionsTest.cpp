// Applying corrections, choosing readings and unifying variants on the
// fixture modules: the checks of a client's correction against the engine's
// change, each with its message and the document left as it was; the shifts
// that a correction makes; the withheld detections the client moves alike.

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LibQuorvel/corrector/CorrecteurAsync_p.h"
#include "LibQuorvel/tests/corrector/SessionFixture.h"
#include "LibQuorvel/tests/hote/ActionsCorrectionEssai.h"

namespace {

using namespace sessionessai;
namespace ev = correcteur::async::evenements;

// Opens sessions on short fixture texts, applies or restores corrections in them, then compares
// the error, text and version with what is expected. Ouvre scripts the rules and waits for the
// first analysis; Detection finds a word's detection in the recorded events;
// ConstruisActionCorrection turns it into a valid action, which a test may alter before applying
// it. After that a test waits either for an error or for the end of analysis of the next version.
// The rule list belongs to the fixture module, so rules have to be added before the session that
// should see them.
class Corrections : public SessionFixture {
protected:
    // A session on the text whose "chta" the engine corrects into
    // correction, analysed to the end.
    HoteCorrecteurEssai &Ouvre(std::vector<nbk::ChaineN> zones, char16_t const *correction = u"chat")
    {
        AjouteRegle(u"chta", fixture::GenreRegle::Correction);
        // back() is the rule added one line above, so this has to stay between the two AjouteRegle
        // calls: any later and the replacement would land on the "tpis" rule.
        fixture::ModuleFixtureFR().reglesAnalyse.back().texte = correction;
        // A second detection, with no replacement text, gives the tests another token to mix with
        // "chta".
        AjouteRegle(u"tpis", fixture::GenreRegle::MotInconnu);
        HoteCorrecteurEssai &s = Session();
        s.Appliquer(Initialisation(std::move(zones)));
        // EXPECT and not ASSERT: the method returns a reference, and ASSERT macros only compile in
        // functions returning void.
        EXPECT_TRUE(s.AttendsFinAnalyse(1));
        s.AttendsFinTraitements();
        return s;
    }

    // The detection over [debut, ...) of the live sentence whose text starts
    // the document at debutPhrase, in its latest analysis.
    static std::pair<Uuid, int32_t> Detection(HoteCorrecteurEssai &s, int32_t debutPhrase, int32_t debut)
    {
        // Replays the cutting events in order to learn which sentences are live. After a
        // correction the old identifier is erased and the new one entered, so only the current cut
        // is left at the end.
        std::map<Uuid, int32_t> debuts;
        for (ev::NouveauDecoupage const &d : s.DeType<ev::NouveauDecoupage>()) {
            // Removals come before additions, so an identifier that one event both drops and
            // announces ends up live.
            for (Uuid const &id : d.suppressionsPhrases)
                debuts.erase(id);
            for (PhraseAnnoncee const &p : d.nouvellesPhrases)
                debuts[p.idPhrase] = p.debut.position;
        }
        std::vector<ev::AnalyseLocale> const analyses = s.DeType<ev::AnalyseLocale>();
        // Identifiers already met on the way back from the newest analysis; insert().second is
        // true for the first meeting only, which is the latest analysis of that sentence.
        std::set<Uuid> vues;
        // The count() test has to precede debuts[...]: operator[] would create an entry at 0 for a
        // dead sentence, and it would then pass for the one that starts the document. If the
        // latest analysis has no detection at debut, older analyses of the same sentence are
        // skipped, so a corrected word is not found again through its past.
        for (auto a = analyses.rbegin(); a != analyses.rend(); ++a)
            if (vues.insert(a->idPhrase).second && debuts.count(a->idPhrase) != 0 && debuts[a->idPhrase] == debutPhrase)
                for (correcteur::analyse::Detection const &d : a->resultats.detections)
                    if (d.intervalle.borneDebut == debut)
                        return {a->idPhrase, d.id};
        // A miss gives the nil identifier and -1. Callers test one or the other, as detection
        // numbers count from 0 upwards.
        return {Uuid{}, -1};
    }

    // The empty string stands for "no error so far", which lets the tests compare with "" after a
    // successful action. With several errors the last one counts.
    static std::string DerniereErreur(HoteCorrecteurEssai &s)
    {
        std::vector<ev::Erreur> const erreurs = s.DeType<ev::Erreur>();
        return erreurs.empty() ? std::string() : erreurs.back().erreur;
    }

    // The text is read inside SurFilCorrecteur, not straight from the test's thread, and comes
    // back by value, so the strings can be compared after later changes.
    static std::vector<nbk::ChaineN> Zones(HoteCorrecteurEssai &s)
    {
        return hoteessai::SurFilCorrecteur(s, [&] { return s.DonneZonesSync(); });
    }
};

// Also the answer for a reversed interval and for one whose length does not fit in 32 bits: both
// fail on length before any text is looked at.
std::string const kLongueurs =
    "Les paramètres `intervalle`, `intervalleAbsolu` et `texteOriginal` doivent avoir la même longueur.\n";
// Shared by corrections and restores; it covers bounds outside the sentence as well as a text that
// differs.
std::string const kOriginal = "Le contenu du paramètre `texteOriginal` ne correspond pas au texte du serveur pour "
                              "l'intervalle correspondant.\n";
// One message for two situations: an identifier that matches no detection, and an empty list of
// detections.
std::string const kAucunVolet =
    "Il est impossible d'appliquer ou d'annuler des suggestions de correction dans aucun volet.\n";

// Each case takes a valid action and spoils it in one way, so that the message names the first
// check that fails. A case has to pass the checks before its own; for that reason the out-of-range
// intervals still carry a text of matching length.
TEST_F(Corrections, ChaqueVerificationEchoueAvecSonMessageEtLeTexteIntact)
{
    using Modif = std::function<void(actions::AppliquerCorrection &, int32_t tpis)>;
    // debutMessage is only the beginning of the message, since the diff messages go on with bounds
    // and words. modif also receives the number of the "tpis" detection, which a single case uses.
    struct Cas {
        char const *nom;
        Modif modif;
        std::string debutMessage;
    };
    // One byte set keeps this identifier apart from the nil one that Detection returns on a miss.
    Uuid inconnue{};
    inconnue.data[3] = 0x17;
    std::vector<Cas> const cas = {
        {"longueurs differentes",
         [](auto &a, int32_t) {
             // The relative interval and the text both have length 4, the absolute interval 106 -
             // 103 = 3: one odd length out of three is enough to be refused.
             a.intervalle = {3, 7};
             a.intervalleAbsolu = {103, 106};
             a.texteOriginal = N(u"chta");
         },
         kLongueurs},
        {"intervalle inverse",
         [](auto &a, int32_t) {
             // 3 - 7 gives -4, which can't equal the length 0 of the empty text, so the reversed
             // interval is stopped at the length check although both intervals agree.
             a.intervalle = {7, 3};
             a.intervalleAbsolu = {7, 3};
             a.texteOriginal = N(u"");
         },
         kLongueurs},
        {"apres la phrase",
         [](auto &a, int32_t) {
             // The sentence has 25 characters, so 100 lies well past its end. Length 4 agrees
             // everywhere, which brings the action to the text comparison.
             a.intervalle = {100, 104};
             a.intervalleAbsolu = {100, 104};
             a.texteOriginal = N(u"abcd");
         },
         kOriginal},
        {"debut negatif",
         [](auto &a, int32_t) {
             // The length is 0 - (-4) = 4, as for "abcd"; only the position is wrong, and it must
             // be refused without reading before the sentence.
             a.intervalle = {-4, 0};
             a.intervalleAbsolu = {-4, 0};
             a.texteOriginal = N(u"abcd");
         },
         kOriginal},
        {"pres de la limite de 32 bits",
         [](auto &a, int32_t) {
             // Length 1 agrees with "x". A bound this high leaves no room for 32-bit additions, so
             // the comparison has to refuse it without wrapping round.
             a.intervalle = {INT32_MAX - 1, INT32_MAX};
             a.intervalleAbsolu = {INT32_MAX - 1, INT32_MAX};
             a.texteOriginal = N(u"x");
         },
         kOriginal},
        {"longueur qui deborde en 32 bits",
         [](auto &a, int32_t) {
             // The true length is 4294967295, more than an int32_t holds. The original text stays
             // "chta", of length 4, so the answer must be the length message.
             a.intervalle = {INT32_MIN, INT32_MAX};
             a.intervalleAbsolu = {INT32_MIN, INT32_MAX};
         },
         kLongueurs},
        {"casse differente",
         [](auto &a, int32_t) {
             // Uppercases the ASCII letters in a copy: the length stays the same and only the case
             // differs, which shows that the comparison is exact.
             std::u16string t(a.texteOriginal.Prete());
             for (char16_t &c : t)
                 if (c >= u'a' && c <= u'z')
                     c = static_cast<char16_t>(c - u'a' + u'A');
             a.texteOriginal = nbk::ChaineN(std::u16string_view(t));
         },
         kOriginal},
        {"phrase inconnue", [inconnue](auto &a, int32_t) { a.idPhrase = inconnue; }, "Identificateur de phrase invalide.\n"},
        {"detection inconnue", [](auto &a, int32_t) { a.idDetections = {999}; }, kAucunVolet},
        {"aucune detection", [](auto &a, int32_t) { a.idDetections.clear(); }, kAucunVolet},
        {"jetons differents", [](auto &a, int32_t tpis) { a.idDetections.push_back(tpis); },
         "Il est impossible d'appliquer ou d'annuler des suggestions de correction associées à des jetons "
         "différents.\n"},
        {"autre graphie", [](auto &a, int32_t) { a.texte = nbk::ChaineN(std::u16string_view(std::u16string(a.texte.Prete()) + u"x")); },
         "Le client et le serveur ne produisent pas la même graphie pour appliquer une correction.\n\tServeur-diff : "},
        {"bornes decalees",
         [](auto &a, int32_t) {
             // Both ends move by one, so the absolute length is unchanged and the relative
             // interval and original text are still right. Only the comparison with the engine's
             // own diff can notice the shift.
             a.intervalleAbsolu.borneDebut += 1;
             a.intervalleAbsolu.borneFin += 1;
         },
         "Impossible d'appliquer la correction car le diff du serveur ne correspond pas à celui de l'interface.\n"
         "\tServeur-diff : "},
    };
    // A fresh session for each case, because an error ends the session it occurs in.
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        HoteCorrecteurEssai &s = Ouvre({N(u"Le chta dort sur le tpis.")});
        auto const [idPhrase, chta] = Detection(s, 0, 3);
        // Position 20 is "tpis": "Le chta dort sur le " takes the first 20 characters.
        auto const [autre, tpis] = Detection(s, 0, 20);
        ASSERT_GE(chta, 0);
        ASSERT_GE(tpis, 0);
        std::optional<actions::AppliquerCorrection> a = hoteessai::ConstruisActionCorrection(s, idPhrase, {chta});
        ASSERT_TRUE(a);
        c.modif(*a, tpis);
        // Read after the action is built and before it is applied, so that any version the refused
        // action opened would show below.
        uint32_t const version = s.DonneVersionDocument();
        s.AppliquerCorrection(*a);
        ASSERT_TRUE(s.AttendsErreur());
        // rfind with position 0 is a prefix test: it gives 0 when the message starts with the
        // expected text and npos otherwise.
        EXPECT_EQ(DerniereErreur(s).rfind(c.debutMessage, 0), 0u) << DerniereErreur(s);
        EXPECT_EQ(to_string(Zones(s).at(0)), "Le chta dort sur le tpis.");
        EXPECT_EQ(s.DonneVersionDocument(), version);
        // Slot 0 counts the corrections received, including the refused one.
        EXPECT_EQ(s.DonneStatistiques().nbActions[0], 1u);
    }
}

// Checks the whole message and not just its start: the engine's change on the first line, the
// client's on the second, each with absolute bounds, both texts and their lengths.
TEST_F(Corrections, LeMessageDeDiffCiteLesDeuxChangementsEntiers)
{
    HoteCorrecteurEssai &s = Ouvre({N(u"Le chta dort sur le tpis.")});
    auto const [idPhrase, chta] = Detection(s, 0, 3);
    std::optional<actions::AppliquerCorrection> a = hoteessai::ConstruisActionCorrection(s, idPhrase, {chta});
    ASSERT_TRUE(a);
    // The untouched copy supplies the engine's side of the message. The bounds and words are taken
    // from it, so the expectation follows whatever extent the helper gave the change.
    actions::AppliquerCorrection const bon = *a;
    // Only the replacement differs, so the two lines have the same bounds and original text and
    // part at the last word, "chien", of length 5.
    a->texte = N(u"chien");
    s.AppliquerCorrection(*a);
    ASSERT_TRUE(s.AttendsErreur());
    auto const b = std::to_string(bon.intervalleAbsolu.borneDebut);
    auto const f = std::to_string(bon.intervalleAbsolu.borneFin);
    std::string const original = to_string(bon.texteOriginal);
    std::string const remplacement = to_string(bon.texte);
    std::string const n = std::to_string(bon.texteOriginal.Longueur());
    std::string const m = std::to_string(bon.texte.Longueur());
    EXPECT_EQ(DerniereErreur(s),
              "Le client et le serveur ne produisent pas la même graphie pour appliquer une correction.\n"
              "\tServeur-diff : [" + b + ", " + f + ") : «" + original + "»{" + n + "} : «" + remplacement + "»{" + m +
                  "}\n"
                  "\tClient-diff : [" + b + ", " + f + ") : «" + original + "»{" + n + "} : «chien»{5}\n");
}

// Follows one word through correct, restore, correct again. Each of the three steps opens one
// version, hence the waits for version + 1, + 2 and + 3, and each cuts the sentence anew, so
// identifiers must be looked up again after every step.
TEST_F(Corrections, UneCorrectionChangeLeTexteEtLaVersionPuisSeRetablit)
{
    HoteCorrecteurEssai &s = Ouvre({N(u"Le chta dort sur le tpis.")});
    auto const [idPhrase, chta] = Detection(s, 0, 3);
    std::optional<actions::AppliquerCorrection> a = hoteessai::ConstruisActionCorrection(s, idPhrase, {chta});
    ASSERT_TRUE(a);
    uint32_t const version = s.DonneVersionDocument();
    // The count before the correction; a larger one later proves that the sentence was analysed
    // again and that its old result was not reused.
    std::size_t const analyses = s.DeType<ev::AnalyseLocale>().size();
    s.AppliquerCorrection(*a);
    s.AttendsFinTraitements();
    EXPECT_EQ(DerniereErreur(s), "");
    EXPECT_EQ(to_string(Zones(s).at(0)), "Le chat dort sur le tpis.");
    EXPECT_EQ(s.DonneVersionDocument(), version + 1);
    // No event for a correction on the reading already chosen.
    EXPECT_TRUE(s.DeType<ev::ChangeArbreAnalyse>().empty());
    // The corrected sentence is cut and analysed again: a new identifier,
    // a new analysis that no longer reports the corrected word.
    ASSERT_TRUE(s.AttendsFinAnalyse(version + 1));
    // Waited for even after the end of analysis, so that the events read below are all recorded.
    s.AttendsFinTraitements();
    EXPECT_GT(s.DeType<ev::AnalyseLocale>().size(), analyses);
    // Position 3 lies inside the first sentence whatever its identifier is, which makes it a
    // stable way to find the sentence again.
    Uuid const nouvelle = hoteessai::PhraseA(s, 3);
    EXPECT_NE(nouvelle, idPhrase);
    EXPECT_EQ(Detection(s, 0, 3).first, Uuid{}) << "the corrected word is no longer detected";

    // Restoring, through the sentence's new identifier: the corrected word
    // gives the original back.
    std::optional<actions::AppliquerCorrection> r = hoteessai::ConstruisActionCorrection(s, nouvelle, {chta}, false);
    // The restore mirrors the correction: same bounds, the two texts exchanged. The intervals can
    // be equal because "chta" and "chat" are both 4 long.
    ASSERT_TRUE(r);
    EXPECT_EQ(r->typeAction, ActionCorrection::Annuler);
    EXPECT_EQ(r->intervalle, a->intervalle);
    EXPECT_EQ(r->intervalleAbsolu, a->intervalleAbsolu);
    EXPECT_EQ(r->texte, a->texteOriginal);
    EXPECT_EQ(r->texteOriginal, a->texte);
    s.AppliquerCorrection(*r);
    ASSERT_TRUE(s.AttendsFinAnalyse(version + 2));
    s.AttendsFinTraitements();
    EXPECT_EQ(DerniereErreur(s), "");
    EXPECT_EQ(to_string(Zones(s).at(0)), "Le chta dort sur le tpis.");
    // A restore is counted in the same slot as a correction.
    EXPECT_EQ(s.DonneStatistiques().nbActions[0], 2u);
    // Restored, the word is detected again and may be corrected again; the
    // restore itself is not restorable.
    auto const [rendue, encoreChta] = Detection(s, 0, 3);
    ASSERT_GE(encoreChta, 0);
    // The init captures copy the values, as C++17 lambdas can't capture structured bindings. Only
    // has_value() leaves the corrector's thread, not the action itself.
    EXPECT_FALSE(hoteessai::SurFilCorrecteur(
        s, [&s, id = rendue, n = chta] { return s.DonneRetablissementSync(id, {n}).has_value(); }));
    // Built from the identifiers found after the restore; those of the first correction belong to
    // a sentence that has since been replaced.
    std::optional<actions::AppliquerCorrection> encore = hoteessai::ConstruisActionCorrection(s, rendue, {encoreChta});
    ASSERT_TRUE(encore);
    s.AppliquerCorrection(*encore);
    ASSERT_TRUE(s.AttendsFinAnalyse(version + 3));
    s.AttendsFinTraitements();
    EXPECT_EQ(to_string(Zones(s).at(0)), "Le chat dort sur le tpis.");
    EXPECT_EQ(DerniereErreur(s), "");
}

// Restoring a correction once its sentence was cut again: found through the
// sentence's current identifier while the sentence keeps the text the
// corrections left; anything else gives no action, as for a detection that
// leads to no correction.
TEST_F(Corrections, UnRetablissementSuitLaPhraseTantQueSonTexteResteCeluiDesCorrections)
{
    using Etape = std::function<void(HoteCorrecteurEssai &)>;
    // entre runs between the correction and its restore, and decides whether the restore is still
    // possible.
    struct Cas {
        char const *nom;
        Etape entre;
        // The sentence to restore through: by its position, or the stale
        // identifier the sentence had before the correction.
        bool ancienIdentifiant;
        char const *attendu; // the text once restored; null: no restore
    };
    // Makes a step that corrects the word at debut in the first sentence and waits for the
    // resulting version. The step returns void, which the ASSERT macros need; a failed one leaves
    // the step only, so the test checks the text again afterwards.
    auto const corrige = [](int32_t debut) {
        return [debut](HoteCorrecteurEssai &s) {
            auto const [id, detection] = Detection(s, 0, debut);
            ASSERT_GE(detection, 0);
            std::optional<actions::AppliquerCorrection> a = hoteessai::ConstruisActionCorrection(s, id, {detection});
            ASSERT_TRUE(a);
            uint32_t const version = s.DonneVersionDocument();
            s.AppliquerCorrection(*a);
            ASSERT_TRUE(s.AttendsFinAnalyse(version + 1));
            s.AttendsFinTraitements();
        };
    };
    // Makes a step that replaces text as a user's edit would, not as a correction. Capturing by
    // value matters because the step runs after this call has returned; the pointers refer to
    // literals, which last.
    auto const remplace = [](int32_t debut, char16_t const *avant, char16_t const *apres) {
        return [=](HoteCorrecteurEssai &s) {
            Diff d;
            d.texteOriginal = N(avant);
            d.texte = N(apres);
            // The end follows from the original's length: for "tpis" at 20 the interval is 20 to
            // 24.
            d.intervalle = {Coord1D(debut), Coord1D(debut + static_cast<int32_t>(d.texteOriginal.Longueur()))};
            uint32_t const version = s.DonneVersionDocument();
            s.RemplacerTexte(d);
            ASSERT_TRUE(s.AttendsFinAnalyse(version + 1));
            s.AttendsFinTraitements();
        };
    };
    // Positions refer to the text once "chta" has become "chat", which moves nothing. Thus 13 is
    // "sur" and 29 is "dit" in the second sentence, after 25 characters, a space and "Il ". Edits
    // outside the sentence keep the restore possible; edits inside it that are not corrections
    // make it vanish, even when they miss the corrected word, as with "tpis" at 20.
    std::vector<Cas> const cas = {
        {"juste apres la correction", [](HoteCorrecteurEssai &) {}, false, "Le chta dort sur le tpis. Il dit oui."},
        // The later correction, past the first, leaves it restorable: its
        // stretch moves with the text.
        {"apres une autre correction de la phrase", corrige(13), false, "Le chta dort sous le tpis. Il dit oui."},
        {"apres une modification d'une autre phrase", remplace(29, u"dit", u"crie"), false,
         "Le chta dort sur le tpis. Il crie oui."},
        {"apres une modification de la phrase", remplace(20, u"tpis", u"tapis"), false, nullptr},
        {"apres une modification du mot corrige", remplace(3, u"chat", u"chats"), false, nullptr},
        {"apres la suppression de la phrase", remplace(0, u"Le chat dort sur le tpis. ", u""), false, nullptr},
        {"par un identifiant perime", [](HoteCorrecteurEssai &) {}, true, nullptr},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // A second correctable word for the step that corrects at 13. The text is set through
        // back() at once, before Ouvre adds its own rules behind it.
        AjouteRegle(u"sur", fixture::GenreRegle::Correction);
        fixture::ModuleFixtureFR().reglesAnalyse.back().texte = u"sous";
        HoteCorrecteurEssai &s = Ouvre({N(u"Le chta dort sur le tpis. Il dit oui.")});
        auto const [avant, chta] = Detection(s, 0, 3);
        ASSERT_GE(chta, 0);
        // Builds the step and runs it straight away: this is the correction that the rest of the
        // loop tries to restore.
        corrige(3)(s);
        ASSERT_EQ(to_string(Zones(s).at(0)), "Le chat dort sur le tpis. Il dit oui.");
        c.entre(s);
        ASSERT_EQ(DerniereErreur(s), "");
        // Taken after the step in between, so it is what the document must still hold if no
        // restore is given.
        std::string const texte = to_string(Zones(s).at(0));
        // Looked up after the step, since an edit may have given the sentence a new identifier.
        // The stale case uses the one from before the correction on purpose.
        Uuid const phrase = c.ancienIdentifiant ? avant : hoteessai::PhraseA(s, 3);
        // The numbers of detections start again with each analysis: the
        // sentence the correction was made in tells it apart.
        std::optional<actions::AppliquerCorrection> r =
            hoteessai::ConstruisActionCorrection(s, phrase, {chta}, false, avant);
        if (c.attendu == nullptr) {
            EXPECT_FALSE(r);
            // Nothing was posted: the text stays.
            s.AttendsFinTraitements();
            EXPECT_EQ(to_string(Zones(s).at(0)), texte);
            continue;
        }
        ASSERT_TRUE(r);
        // Read here and not before the step, which may have opened a version of its own.
        uint32_t const version = s.DonneVersionDocument();
        s.AppliquerCorrection(*r);
        ASSERT_TRUE(s.AttendsFinAnalyse(version + 1));
        s.AttendsFinTraitements();
        EXPECT_EQ(DerniereErreur(s), "");
        EXPECT_EQ(to_string(Zones(s).at(0)), c.attendu);
        // Once restored, the same correction cannot be restored again.
        EXPECT_FALSE(hoteessai::SurFilCorrecteur(s, [&s, id = hoteessai::PhraseA(s, 3), n = chta, o = avant] {
            return s.DonneRetablissementSync(id, {n}, o).has_value();
        }));
    }
}

// A restore that does not agree with the recorded correction ends the session
// with the message of a correction that does not agree with the engine's.
TEST_F(Corrections, UnRetablissementQuiNeCorrespondPasEchoueAvecSonMessage)
{
    using actions::AppliquerCorrection;
    // The message from the restore as built, r, changed into a.
    using Message = std::function<std::string(AppliquerCorrection const &r, AppliquerCorrection const &a)>;
    // Rebuilds the two diff lines: the engine's from the restore as it was built, the client's
    // from the altered copy.
    auto const diff = [](AppliquerCorrection const &r, AppliquerCorrection const &a) {
        auto const ligne = [](char const *qui, auto const &i, nbk::ChaineN const &avant, nbk::ChaineN const &apres) {
            return std::string("\t") + qui + " : [" + std::to_string(i.borneDebut) + ", " + std::to_string(i.borneFin) +
                   ") : «" + to_string(avant) + "»{" + std::to_string(avant.Longueur()) + "} : «" + to_string(apres) +
                   "»{" + std::to_string(apres.Longueur()) + "}\n";
        };
        return ligne("Serveur-diff", r.intervalleAbsolu, r.texteOriginal, r.texte) +
               ligne("Client-diff", a.intervalleAbsolu, a.texteOriginal, a.texte);
    };
    // message receives both actions, because the expected text depends on bounds and words known
    // only once the session has run.
    struct Cas {
        char const *nom;
        std::function<void(AppliquerCorrection &)> modif;
        Message message;
    };
    // The first two cases pass the length and original-text checks and fail on the diff. The last
    // replaces the original with as many X as it had characters, so the length check passes and
    // the text comparison refuses it.
    std::vector<Cas> const cas = {
        {"autre texte rendu", [](auto &a) { a.texte = N(u"chien"); },
         [&](auto const &r, auto const &a) {
             return "Le client et le serveur ne produisent pas la même graphie pour appliquer une correction.\n" +
                    diff(r, a);
         }},
        {"bornes absolues decalees",
         [](auto &a) {
             a.intervalleAbsolu.borneDebut += 1;
             a.intervalleAbsolu.borneFin += 1;
         },
         [&](auto const &r, auto const &a) {
             return "Impossible d'appliquer la correction car le diff du serveur ne correspond pas à celui de "
                    "l'interface.\n" +
                    diff(r, a);
         }},
        {"texte du client different",
         [](auto &a) { a.texteOriginal = nbk::ChaineN(std::u16string_view(std::u16string(a.texteOriginal.Longueur(), u'X'))); },
         [](auto const &, auto const &) { return kOriginal; }},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        HoteCorrecteurEssai &s = Ouvre({N(u"Le chta dort sur le tpis.")});
        auto const [idPhrase, chta] = Detection(s, 0, 3);
        std::optional<AppliquerCorrection> a = hoteessai::ConstruisActionCorrection(s, idPhrase, {chta});
        ASSERT_TRUE(a);
        uint32_t const version = s.DonneVersionDocument();
        s.AppliquerCorrection(*a);
        ASSERT_TRUE(s.AttendsFinAnalyse(version + 1));
        s.AttendsFinTraitements();
        std::optional<AppliquerCorrection> const r =
            hoteessai::ConstruisActionCorrection(s, hoteessai::PhraseA(s, 3), {chta}, false);
        ASSERT_TRUE(r);
        // A copy, because the restore as built is needed again for the engine's half of the
        // message.
        AppliquerCorrection change = *r;
        c.modif(change);
        s.AppliquerCorrection(change);
        ASSERT_TRUE(s.AttendsErreur());
        EXPECT_EQ(DerniereErreur(s), c.message(*r, change));
        EXPECT_EQ(to_string(Zones(s).at(0)), "Le chat dort sur le tpis.");
        // Only the correction's own version was opened: the refused restore adds none and leaves
        // the corrected word in place.
        EXPECT_EQ(s.DonneVersionDocument(), version + 1);
    }
}

// The client may send an accented letter as base letter plus combining mark; the engine must see
// the same spelling in it.
TEST_F(Corrections, UneFormeDecomposeeEstAcceptee)
{
    HoteCorrecteurEssai &s = Ouvre({N(u"Le chta dort sur le tpis.")}, u"ch\u00e9t");
    auto const [idPhrase, chta] = Detection(s, 0, 3);
    std::optional<actions::AppliquerCorrection> a = hoteessai::ConstruisActionCorrection(s, idPhrase, {chta});
    ASSERT_TRUE(a);
    std::u16string decompose(a->texte.Prete());
    auto const p = decompose.find(u'\u00e9');
    // Needed before replace(), which throws when given npos as position.
    ASSERT_NE(p, std::u16string::npos);
    // One code unit becomes two, so the text sent is one unit longer than the engine's. A
    // comparison unit by unit, or of lengths alone, would refuse it.
    decompose.replace(p, 1, u"e\u0301");
    a->texte = nbk::ChaineN(std::u16string_view(decompose));
    s.AppliquerCorrection(*a);
    s.AttendsFinTraitements();
    EXPECT_EQ(DerniereErreur(s), "");
}

// A longer replacement must move everything behind it and nothing before it. Two zones and two
// sentences in the first tell apart positions counted over the document from those counted within
// a zone.
TEST_F(Corrections, UnAllongementDecaleLesPhrasesSuivantesEtLesZonesApres)
{
    HoteCorrecteurEssai &s = Ouvre({N(u"Le chta dort. Il dit oui."), N(u"La voisine dort.")}, u"chatons");
    auto const [idPhrase, chta] = Detection(s, 0, 3);
    std::optional<actions::AppliquerCorrection> a = hoteessai::ConstruisActionCorrection(s, idPhrase, {chta});
    ASSERT_TRUE(a);
    int32_t const delta = int32_t(a->texte.Longueur()) - int32_t(a->texteOriginal.Longueur());
    ASSERT_EQ(delta, 3);
    // A snapshot of the positions held by the session, taken before and after the correction and
    // then compared field by field.
    struct Etat {
        std::vector<BornesZone> bornes;
        std::vector<int32_t> finsACorriger;
        std::vector<int32_t> finsFiltrees;
        std::vector<std::pair<int32_t, int32_t>> phrases; // zone, start
        std::size_t gardees = 0;  // the sentences the session keeps alive
    };
    auto const etat = [&] {
        // Everything is gathered in one call, so the figures of a snapshot belong to the same
        // moment.
        return hoteessai::SurFilCorrecteur(s, [&] {
            auto &e = CorrecteurAsyncHelper::EtatDe(s);
            Etat r;
            r.bornes = e.bornesZones;
            for (auto const &z : e.texteACorriger.Zones)
                r.finsACorriger.push_back(z.Fin);
            for (auto const &z : e.texteFiltray.Zones)
                r.finsFiltrees.push_back(z.Fin);
            for (auto const &p : e.ctrlCorr->DonneConteneurTexte().DonneTablePhrases())
                r.phrases.emplace_back(p.first->IndexZone(), p.first->DonneDebutPhDsTexteur());
            // Sorted by zone, then start, so that index i means the same sentence in both
            // snapshots whatever the table's order.
            std::sort(r.phrases.begin(), r.phrases.end());
            r.gardees = e.phrases.size();
            return r;
        });
    };
    Etat const avant = etat();
    uint32_t const version = s.DonneVersionDocument();
    s.AppliquerCorrection(*a);
    // Once the version the correction opened has ended.
    ASSERT_TRUE(s.AttendsFinAnalyse(version + 1));
    s.AttendsFinTraitements();
    Etat apres = etat();
    EXPECT_EQ(DerniereErreur(s), "");
    ASSERT_EQ(apres.bornes.size(), 2u);
    EXPECT_EQ(apres.bornes[0].debut, avant.bornes[0].debut);
    EXPECT_EQ(apres.bornes[0].fin, avant.bornes[0].fin + 3);
    // The second zone's document-wide bounds both move, though its text is untouched: it begins
    // after the longer first zone.
    EXPECT_EQ(apres.bornes[1].debut, avant.bornes[1].debut + 3);
    EXPECT_EQ(apres.bornes[1].fin, avant.bornes[1].fin + 3);
    EXPECT_EQ(apres.finsACorriger[0], avant.finsACorriger[0] + 3);
    EXPECT_EQ(apres.finsFiltrees[0], avant.finsFiltrees[0] + 3);
    // Unlike the bounds above, this end is counted within its zone, so a change in the first zone
    // leaves it alone.
    EXPECT_EQ(apres.finsACorriger[1], avant.finsACorriger[1]);
    ASSERT_EQ(apres.phrases.size(), avant.phrases.size());
    // Only the current version's sentences are kept, not every take's.
    EXPECT_EQ(avant.gardees, avant.phrases.size());
    EXPECT_EQ(apres.gardees, apres.phrases.size());
    for (std::size_t i = 0; i < avant.phrases.size(); ++i) {
        auto const [zone, debut] = avant.phrases[i];
        // The sentence at 0 holds the corrected word and keeps its start; a later one in the same
        // zone moves, for instance from 14 to 17. Sentences of zone 1 stay, as starts are counted
        // within the zone.
        int32_t const attendu = zone == 0 && debut > 0 ? debut + 3 : debut;
        EXPECT_EQ(apres.phrases[i].second, attendu) << i;
    }
    EXPECT_EQ(to_string(Zones(s).at(0)), "Le chatons dort. Il dit oui.");
    EXPECT_EQ(to_string(Zones(s).at(1)), "La voisine dort.");
}

// Detections not yet sent must follow a correction just as the client moves those it already
// shows, or the two would disagree on positions.
TEST(DetectionsEnAttente, SeDeplacentCommeLesCopiesDuClient)
{
    auto const detection = [](int32_t debut, int32_t fin) {
        correcteur::analyse::Detection d;
        d.intervalle = {debut, fin};
        return d;
    };
    // The replacement is one longer (5 against 4) and has two leading blanks fewer. So 20 to 25
    // becomes 21 to 26, while the detection starting at the change goes from 5 to 3 at its start
    // and from 12 to 13 at its end.
    actions::AppliquerCorrection a;
    a.intervalle = {5, 9};
    a.texteOriginal = N(u"  ab");
    a.texte = N(u"abcd ");
    std::vector<correcteur::analyse::Detection> d = {detection(20, 25), detection(5, 12), detection(1, 3)};
    std::get<correcteur::analyse::DetectionVolet>(d[1].genre).intervalleContexte = correcteur::analyse::Intervalle<int>{5, 9};
    DecaleDetectionsEnAttente(d, a);
    EXPECT_EQ(d[0].intervalle, (correcteur::analyse::Intervalle<char>{21, 26}));
    EXPECT_EQ(d[1].intervalle, (correcteur::analyse::Intervalle<char>{3, 13}));
    // The context ends where the replaced text ends: the trailing blank counts.
    EXPECT_EQ(*std::get<correcteur::analyse::DetectionVolet>(d[1].genre).intervalleContexte,
              (correcteur::analyse::Intervalle<int>{3, 9}));
    // Ends before the change at 5, so neither bound moves.
    EXPECT_EQ(d[2].intervalle, (correcteur::analyse::Intervalle<char>{1, 3}));

    // Same length and blanks: nothing moves.
    a.texteOriginal = N(u"abcd");
    a.texte = N(u"wxyz");
    std::vector<correcteur::analyse::Detection> const avant = d;
    DecaleDetectionsEnAttente(d, a);
    EXPECT_EQ(d, avant);
}

// Wrong identifiers for the two other actions, choosing a reading and unifying variants; each ends
// in its own message with the text untouched.
TEST_F(Corrections, AmbiguiteEtVariantesRefusentLesIdentifiantsInconnus)
{
    Uuid inconnue{};
    inconnue.data[5] = 0x33;
    struct Cas {
        char const *nom;
        std::function<void(HoteCorrecteurEssai &, Uuid const &, int32_t)> action;
        std::string message;
        // How far the version moves in spite of the refusal: a unification opens a version before
        // it looks for the variant, a change of reading does not.
        uint32_t versionEnPlus;
    };
    std::vector<Cas> const cas = {
        {"phrase inconnue", [&](auto &s, Uuid const &, int32_t id) { s.ChangerAmbiguite(inconnue, id); },
         "Identificateur de phrase invalide.\n", 0},
        {"detection inconnue", [](auto &s, Uuid const &p, int32_t) { s.ChangerAmbiguite(p, 999); },
         "Identificateur de détection invalide.\n", 0},
        {"graphie deja choisie", [](auto &s, Uuid const &p, int32_t id) { s.ChangerAmbiguite(p, id); },
         "Numéro de graphie identique à celui déjà sélectionné.\n", 0},
        {"variante inconnue", [&](auto &s, Uuid const &, int32_t) { s.UnifierAvecVariante(inconnue); },
         "L'identificateur ne correspond pas à une variante.", 1},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        HoteCorrecteurEssai &s = Ouvre({N(u"Le chta dort sur le tpis.")});
        auto const [idPhrase, chta] = Detection(s, 0, 3);
        uint32_t const version = s.DonneVersionDocument();
        c.action(s, idPhrase, chta);
        ASSERT_TRUE(s.AttendsErreur());
        EXPECT_EQ(DerniereErreur(s), c.message);
        EXPECT_EQ(s.DonneVersionDocument(), version + c.versionEnPlus);
        EXPECT_EQ(to_string(Zones(s).at(0)), "Le chta dort sur le tpis.");
    }
}

} // namespace
