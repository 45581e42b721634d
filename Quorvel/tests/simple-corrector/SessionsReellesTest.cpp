// Every event of real sessions on the staged modules, a French and an English
// paragraph corrected, written as messages: each parses, names its catalogue
// message, carries its identifiers as 36 lower-case characters and its
// intervals inside their sentence.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <boost/asio/thread_pool.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "LibQuorvel/corrector/BassinAnalyseurs.h"
#include "LibQuorvel/tests/hote/HoteCorrecteurEssai.h"
#include "LibQuorvel/tests/reel/SessionReelleEssai.h"
#include "Quorvel/simple-corrector/ConversionNlohmann.h"
#include "Quorvel/simple-corrector/MessagesEvenements.h"
#include "modules/tests/MoteurBoutEnBout.h"

namespace {

using namespace correcteur::async;
using hoteessai::HoteCorrecteurEssai;
using hoteessai::SessionReelleEssai;
namespace js = correcteur::simple::json;

// Written for these tests: misspellings, a typography fault, a repeated word
// and a missing capital in each language.
std::string const kFrancais =
    "Le travial de la semaine est enfin terminé, nous pouvons partir. il fait beau ce matin. "
    "Nous avons vu le le chat dans la cuisine. La voisine a dit oui ,puis elle est partie. "
    "Les enfants jouent dans le jardinn.";
// Five sentences, like the French text; the floor of five local analyses in the test rests on that
// count.
std::string const kAnglais =
    "The old libary on the main street has finally reopened. the weather is fine today. "
    "We saw the the cat in the kitchen. She said yes ,then she left. "
    "The children play in the gardne.";

// Checks the form only: 36 characters, hyphens at 8, 13, 18 and 23, lower-case hexadecimal digits
// elsewhere. "4B1d..." fails at index 1 on its capital.
bool EstIdentifiant(nlohmann::json const &v)
{
    if (!v.is_string())
        return false;
    std::string const s = v.get<std::string>();
    if (s.size() != 36)
        return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        bool const tiret = i == 8 || i == 13 || i == 18 || i == 23;
        char const c = s[i];
        // At a hyphen position anything but '-' is refused; elsewhere a '-' is refused as well,
        // since it is not a digit.
        if (tiret ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

// Every member that names an identifier, anywhere in the message.
void VerifieIdentifiants(nlohmann::json const &v, std::string const &contexte, int &nb)
{
    // Keys are compared whole. A key missing from this list is not checked itself, but its value
    // is still walked.
    static char const *const kCles[] = {"idPhrase", "idSession", "idNavigateur", "identificateur", "idGroupe",
                                        "idParent", "idAnalyseDetaillee", "parent", "enfant", "ident"};
    if (v.is_array()) {
        for (auto const &e : v)
            VerifieIdentifiants(e, contexte, nb);
        return;
    }
    // Strings, numbers and nulls end the recursion here, so a bare identifier in an array is not
    // checked by the walk alone.
    if (!v.is_object())
        return;
    for (auto const &[cle, valeur] : v.items()) {
        for (char const *c : kCles) {
            if (cle == c) {
                EXPECT_TRUE(EstIdentifiant(valeur)) << contexte << ": " << cle << " " << valeur.dump();
                // Counted even when the check fails: the total tells the test that the walk really
                // met identifiers.
                ++nb;
            }
        }
        // This list holds identifiers directly, with no key of their own, so it needs its own
        // loop. They are not added to nb.
        if (cle == "suppressionsPhrases") {
            for (auto const &e : valeur)
                EXPECT_TRUE(EstIdentifiant(e)) << contexte;
        }
        VerifieIdentifiants(valeur, contexte, nb);
    }
}

// Bounds count from the start of the sentence and the end may equal its length: for a length of
// 20, 0 to 20 passes and 0 to 21 fails. An empty interval passes; a missing bound throws and fails
// the test.
void VerifieIntervalle(nlohmann::json const &i, int32_t longueur, std::string const &contexte)
{
    int32_t const debut = i.at("borneDebut").get<int32_t>();
    int32_t const fin = i.at("borneFin").get<int32_t>();
    EXPECT_LE(0, debut) << contexte;
    EXPECT_LE(debut, fin) << contexte;
    EXPECT_LE(fin, longueur) << contexte;
}

class MessagesSessionsReelles : public SessionReelleEssai {
protected:
    MessagesSessionsReelles() : SessionReelleEssai("MessagesSessionsReelles", "session-messages") {}
};

TEST_F(MessagesSessionsReelles, ChaqueEvenementDevientUnMessageValide)
{
    for (std::string const &texte : {kFrancais, kAnglais}) {
        HoteCorrecteurEssai &s = Ouvre();
        actions::Initialiser a;
        a.zones.emplace_back(texte, nbk::ChaineN::kCodageUTF8);
        s.Appliquer(a);
        ASSERT_TRUE(s.AttendsFinAnalyse(1));
        std::vector<Evenement> const evenements = s.Evenements();
        ASSERT_FALSE(evenements.empty());

        // Filled by the cut messages and read by the analyses, so the events must be gone through
        // in the order they were received.
        std::map<std::string, int32_t> longueurs; // sentence -> length
        std::map<std::string, int> parMessage;
        int nbIdentifiants = 0;
        int nbIntervalles = 0;
        for (Evenement const &e : evenements) {
            // The written value takes its memory from this document's allocator, so the document
            // must outlive the message. A new one for each event keeps them apart.
            js::Document document;
            js::Valeur const message = js::JSONEvenement(e, document.GetAllocator());
            nlohmann::json const j = js::VersNlohmann(message);
            std::string const contexte = texte.substr(0, 10) + " " + NomEvenement(e.index());
            ASSERT_TRUE(j.is_object()) << contexte;
            // What the client receives is text nlohmann-json writes and reads back.
            ASSERT_EQ(nlohmann::json::parse(j.dump()), j) << contexte;
            ASSERT_EQ(j.at("message"), js::NomMessage(e)) << contexte;
            ++parMessage[j.at("message").get<std::string>()];
            VerifieIdentifiants(j, contexte, nbIdentifiants);

            // The cut gives bounds in the text while analyses count within the sentence, so only
            // the difference is kept: a sentence from 20 to 45 has length 25.
            if (j.at("message") == "nouveauDecoupage")
                for (auto const &p : j.at("nouvellesPhrases"))
                    longueurs[p.at("idPhrase").get<std::string>()] =
                        p.at("intervalle").at("borneFin").get<int32_t>() -
                        p.at("intervalle").at("borneDebut").get<int32_t>();
            if (j.contains("analyseLocale")) {
                auto const &r = j.at("analyseLocale");
                auto const it = longueurs.find(r.at("idPhrase").get<std::string>());
                // An analysis may only name a sentence that an earlier cut announced.
                ASSERT_NE(it, longueurs.end()) << contexte;
                for (char const *liste : {"detections", "corrections", "intervallesLangueEtrangere", "motsPerso"})
                    for (auto const &element : r.value(liste, nlohmann::json::array())) {
                        // Some elements carry their interval under a key, others are the interval
                        // themselves; both shapes go through the same check.
                        VerifieIntervalle(element.contains("intervalle") ? element.at("intervalle") : element,
                                          it->second, contexte + " " + liste);
                        ++nbIntervalles;
                    }
                for (auto const &segment : r.at("segments"))
                    VerifieIntervalle(segment.at("intervalle"), it->second, contexte + " segment");
            }
        }
        // The cut, the analyses with their detections and corrections, the end.
        EXPECT_GE(parMessage["nouveauDecoupage"], 1);
        // Indexing the map creates a zero for a message that never came, so its absence fails the
        // comparison instead of throwing.
        EXPECT_GE(parMessage["analyseLocale"], 5);
        EXPECT_EQ(parMessage["finAnalyse"], 1);
        EXPECT_GE(nbIdentifiants, 10);
        EXPECT_GE(nbIntervalles, 4);
        // The order matters: the host goes first so that it gives the pool no more work, join
        // waits for the tasks still running, and only then is the pool destroyed. The next text
        // starts with a new session.
        hote.reset();
        pool->join();
        pool.reset();
    }
}

} // namespace
