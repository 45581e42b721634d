// Another application corrects its text through the staged program: a client
// sends the simple corrector's actions to "Quorvel.Application", and the fake
// component, playing the connector agent's service, receives the client's
// events: the sentences, each sentence's analysis with its detections inside
// the sentence, the end of the analysis; a correction applied and the
// corrected text sent give a new analysis without that detection; the
// client's removal ends its events.

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "Quorvel/simple-corrector/ActionsJSON.h"
#include "Quorvel/tests/bout-en-bout/ProgrammeEtComposant.h"
#include "libcorekit/platform/CanalLocal.h"
#include "libcorekit/strings/ChaineTemplateAvecAttributs.h"

namespace {

using nlohmann::json;

// Written for this test: a misspelling, a missing capital and a repeated word
// in each language.
struct Paragraphe {
    // Each paragraph has its own client id, so RecuesPour can tell the events of one run from
    // those of the other in the shared journal.
    char const *client;
    char const *texte;
    // Must occur in the text as written here: the test finds its position with find() and expects
    // a detection to start exactly there.
    char const *faute;
    // The start of the sentence whose capital is missing.
    char const *minuscule;
};

// Each text has exactly three sentences, the missing capital opens the second, and the misspelling
// stands in the first. The test relies on that order when it shifts the capital's position after
// the correction.
Paragraphe const kParagraphes[] = {
    {"5a0c7e1e-3b7d-4c55-9a2e-0d1f2a3b4c01",
     "Le travial de la semaine est enfin terminé. il fait beau ce matin. Nous avons vu le le chat dans la cuisine.",
     "travial", "il fait"},
    {"5a0c7e1e-3b7d-4c55-9a2e-0d1f2a3b4c02",
     "The old libary on the main street has reopened. the weather is fine today. We saw the the cat in the kitchen.",
     "libary", "the weather"},
};

// The UTF-16 length of a UTF-8 text, the unit of the protocol's positions.
int32_t Utf16(std::string const &texte)
{
    // Byte offsets from std::string cannot be used as protocol positions once an accent comes
    // before them: "terminé" is 8 bytes in UTF-8 but 7 UTF-16 units.
    return static_cast<int32_t>(QString::fromStdString(texte).size());
}

class CorrecteurSimpleProgramme : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so no process is started without
        // a valid folder and a prepared program.
        ASSERT_TRUE(dossier.isValid());
        ASSERT_TRUE(essais_bout_en_bout::PrepareProgrammeSilencieux());
    }

    void TearDown() override
    {
        // Both processes are ended whatever the outcome, including when an ASSERT left the test
        // halfway. The journal and the error output are read after that, and only their last 6000
        // bytes are printed.
        essais_bout_en_bout::TueProcessus({&agent, &quorvel});
        if (HasFailure()) {
            QFile f(dossier.filePath(QStringLiteral("journal.jsonl")));
            if (f.open(QIODevice::ReadOnly))
                std::fprintf(stderr, "  agent: %s\n", f.readAll().right(6000).constData());
            std::fprintf(stderr, "  quorvel: %s\n", quorvel.readAllStandardError().right(6000).constData());
        }
    }

    // The envelopes the agent received, in order.
    std::vector<json> Recues() const
    {
        // The file is read from its start at each call, so there is no state to keep in step with
        // the agent. Before the agent has created the journal, the result is simply empty.
        std::vector<json> r;
        QFile f(dossier.filePath(QStringLiteral("journal.jsonl")));
        if (!f.open(QIODevice::ReadOnly))
            return r;
        // The agent may be writing while this reads. An empty or unfinished last line does not
        // parse, gives an empty object without "e", and is skipped until a later read finds it
        // whole.
        for (QByteArray const &ligne : f.readAll().split('\n')) {
            QJsonObject const l = QJsonDocument::fromJson(ligne).object();
            if (l.value(QStringLiteral("e")).toString() != QLatin1String("appel"))
                continue;
            json j = json::parse(l.value(QStringLiteral("args")).toArray().at(0).toString().toStdString(), nullptr,
                                 false);
            // Callers index ["data"] directly, also on const values, where nlohmann's operator[]
            // must not be given a missing key. This filter is what makes that access valid.
            if (j.is_object() && j.contains("data") && j["data"].is_object())
                r.push_back(std::move(j));
        }
        return r;
    }

    // Keeps the journal's order, so the count taken at one moment serves later as the index of the
    // first newer message. Moving the elements is fine, as Recues() returns a fresh vector.
    std::vector<json> RecuesPour(std::string const &client) const
    {
        std::vector<json> r;
        for (json &j : Recues())
            if (j.value("uuidDestinataire", std::string()) == client)
                r.push_back(std::move(j));
        return r;
    }

    static bool AttendsQue(std::function<bool()> const &condition, int secondes = 90)
    {
        return essais_bout_en_bout::AttendsQue(condition, secondes);
    }

    // Bounds of a sentence in the whole text, in UTF-16 units, with the end excluded: a sentence
    // from 0 to 43 does not hold position 43.
    struct Phrase {
        int32_t debut = 0;
        int32_t fin = 0;
    };

    // How many analyses from the message at `depuis` on are of the sentence
    // that holds the position; each must have no detection that starts there.
    // The sentences' starts come from every cut seen so far.
    static int SansDetectionA(std::vector<json> const &recues, std::size_t depuis,
                              std::map<std::string, Phrase> const &premieres, int32_t position)
    {
        // Works on a copy, so the caller's map keeps the first cut. The loop starts at message 0,
        // not at `depuis`, because a cut received earlier may be the one that placed a sentence;
        // an id seen again takes its latest bounds.
        std::map<std::string, Phrase> phrases = premieres;
        int n = 0;
        for (std::size_t i = 0; i < recues.size(); ++i) {
            json const &d = recues[i]["data"];
            std::string const nom = d.value("message", std::string());
            if (nom == "nouveauDecoupage")
                for (json const &p : d.at("nouvellesPhrases"))
                    phrases[p.at("idPhrase").get<std::string>()] = {p.at("intervalle").at("borneDebut").get<int32_t>(),
                                                                    p.at("intervalle").at("borneFin").get<int32_t>()};
            if (i < depuis || nom != "analyseLocale")
                continue;
            auto const phrase = phrases.find(d.at("idPhrase").get<std::string>());
            // An ASSERT cannot be used in a function that returns a value, so the failure is
            // recorded here and the next line skips the message before the iterator is read.
            EXPECT_NE(phrase, phrases.end()) << d.dump();
            if (phrase == phrases.end() || position < phrase->second.debut || position >= phrase->second.fin)
                continue;
            // Counted before its detections are looked at. The caller requires at least 1, since
            // without any new analysis of the sentence the absence of a detection would prove
            // nothing.
            ++n;
            // Detection bounds are relative to the sentence. In a sentence that starts at 44, a
            // detection at 0 is at 44 in the text, and that sum is what is compared with the
            // position.
            for (json const &det : d.at("resultats").value("detections", json::array()))
                EXPECT_NE(phrase->second.debut + det.at("intervalle").at("borneDebut").get<int32_t>(), position)
                    << det.dump();
        }
        return n;
    }

    // Looks the object up again at each call rather than holding a connection. When there is none,
    // the result is a null value, whose toString() is empty; MoteurDemarre takes that as not ready
    // and tries again later.
    QJsonValue Appelle(json const &requete)
    {
        canal::ResultatConnexion const r = canal::TrouveObjetActif(QStringLiteral("Quorvel.Application"));
        if (!r.connexion)
            return QJsonValue();
        return r.connexion->Appelle(1, QJsonArray{QString::fromStdString(requete.dump())}, 30000);
    }

    // The action is passed as already serialised text in a string field. The direct reply is
    // expected to be empty: the results of the action arrive as events in the agent's journal, so
    // callers wait there.
    void Action(std::string const &client, std::string const &action)
    {
        QJsonValue const reponse = Appelle(json{{"_dib105", "correcteurSimple"},
                                                {"message", "actionEncapsuleeCS"},
                                                {"_dib81", client},
                                                {"action", action}});
        EXPECT_EQ(reponse.toString(), QString());
    }

    // The engine starts after the program publishes its object: a mail check
    // says when it can correct.
    bool MoteurDemarre()
    {
        json courriel;
        nbk::ChaineNAvecAttributs(nbk::ChaineN(std::string("Bonjour."), nbk::ChaineN::kCodageUTF8))
            .EncodeEnJSON(courriel, true);
        // Runs as a polling condition, so an exception from an unexpected reply means "not yet"
        // and must not end the test.
        try {
            QJsonValue const reponse = Appelle(json{{"_dib105", "requeteVigimel"},
                                                    {"message", "VigimelAnalyseTexte"},
                                                    {"texteCourriel", courriel},
                                                    {"AnalyseRapide", false}});
            json const j = json::parse(reponse.toString().toStdString(), nullptr, false);
            // Only the code "LibparlanceNonChargee" means that the engine is missing. A "_dib29"
            // object with another code, or with none, counts as started; an empty or unreadable
            // reply does not.
            return j.is_object() && j.contains("_dib29") && j["_dib29"].is_object() &&
                   j["_dib29"].value("codeErreur", std::string()) != "LibparlanceNonChargee";
        } catch (...) {
            return false;
        }
    }

    // Holds the copied component, its script and its journal. Declared before the processes, it is
    // destroyed after them, so the folder is still there while they are torn down.
    QTemporaryDir dossier;
    QProcess quorvel;
    QProcess agent;
};

TEST_F(CorrecteurSimpleProgramme, UnClientCorrigeSonTexteParLeProgramme)
{
    quorvel.setProgram(QStringLiteral(QUORVEL_PROGRAMME));
    quorvel.start();
    ASSERT_TRUE(quorvel.waitForStarted(10000));
    ASSERT_TRUE(AttendsQue([] {
        canal::ResultatConnexion const r = canal::TrouveObjetActif(QStringLiteral("Quorvel.Application"));
        return r.etat == canal::ResultatConnexion::eEtat::Connectay && r.connexion;
    }));
    // Being reachable is not enough: the actions below need the engine, which may take longer,
    // hence the wait of up to 180 seconds instead of the default 90.
    ASSERT_TRUE(AttendsQue([this] { return MoteurDemarre(); }, 180));

    // The agent's service, which logs every call it gets.
    QString const programme = dossier.filePath(QStringLiteral("bin/ServiceVorlinkQuorvel"));
    QDir().mkpath(dossier.filePath(QStringLiteral("bin")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUORVEL_COMPOSANT_FACTICE), programme));
    QFile(programme).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile script(dossier.filePath(QStringLiteral("script.json")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The script has no "lanceOutil" here: the test sends the actions itself through Appelle, and
    // the component only logs. The journal path must be the one Recues() reads.
    script.write(QJsonDocument(QJsonObject{{"journal", dossier.filePath(QStringLiteral("journal.jsonl"))},
                                           {"dureeMaxMs", 300000}})
                     .toJson());
    script.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUORVEL_COMPOSANT_SCRIPT"), script.fileName());
    agent.setProcessEnvironment(env);
    agent.start(programme, {});
    ASSERT_TRUE(agent.waitForStarted(10000));
    // The agent must be reachable before the first action, because the events of that action are
    // read from its journal.
    ASSERT_TRUE(AttendsQue([] {
        return canal::TrouveObjetActif(QStringLiteral("Quorvel.QuorvelBarre")).etat ==
               canal::ResultatConnexion::eEtat::Connectay;
    }));

    for (Paragraphe const &p : kParagraphes) {
        SCOPED_TRACE(p.client);
        std::string const client = p.client;
        // Counts the ends of analysis in a list already read. The test uses this number to follow
        // the rounds: 1 after the start, at least 2 after the correction, then more than before
        // after the edit.
        auto fins = [&](std::vector<json> const &recues) {
            int n = 0;
            for (json const &m : recues)
                n += m["data"].value("message", std::string()) == "finAnalyse";
            return n;
        };
        correcteur::simple::actions::Initialiser init;
        init.zones.emplace_back(p.texte, nbk::ChaineN::kCodageUTF8);
        Action(client, correcteur::simple::json::EcrisAction(init));
        ASSERT_TRUE(AttendsQue([&] { return fins(RecuesPour(client)) == 1; }));

        // The sentences, then each one's analysis, then the end.
        std::vector<json> const premiere = RecuesPour(client);
        ASSERT_FALSE(premiere.empty());
        EXPECT_EQ(premiere.front()["data"].value("message", std::string()), "nouveauDecoupage");
        EXPECT_EQ(premiere.back()["data"].value("message", std::string()), "finAnalyse");
        std::map<std::string, Phrase> phrases;
        // Built from the first cut alone, which must therefore announce all three sentences. These
        // bounds are also the starting point for SansDetectionA later.
        for (json const &p2 : premiere.front()["data"].at("nouvellesPhrases"))
            phrases[p2.at("idPhrase").get<std::string>()] = {p2.at("intervalle").at("borneDebut").get<int32_t>(),
                                                             p2.at("intervalle").at("borneFin").get<int32_t>()};
        EXPECT_EQ(phrases.size(), 3u);
        std::string const texte = p.texte;
        // The prefix before the mistake is measured in UTF-16 units. "Le " gives 3 for "travial",
        // so the word runs from 3 to 10; "The old " gives 8 for "libary", which runs from 8 to 14.
        int32_t const debutFaute = Utf16(texte.substr(0, texte.find(p.faute)));
        int32_t const finFaute = debutFaute + Utf16(p.faute);
        int analyses = 0;
        int detections = 0;
        std::optional<json> correction;
        std::string idPhraseFaute;
        for (json const &m : premiere) {
            json const &d = m["data"];
            if (d.value("message", std::string()) != "analyseLocale")
                continue;
            ++analyses;
            auto const phrase = phrases.find(d.at("idPhrase").get<std::string>());
            ASSERT_NE(phrase, phrases.end()) << m.dump();
            // The bounds of a detection start again at 0 in each sentence, so they are checked
            // against this length and not against the sentence's end in the text.
            int32_t const longueur = phrase->second.fin - phrase->second.debut;
            json const &resultats = d.at("resultats");
            for (json const &det : resultats.value("detections", json::array())) {
                ++detections;
                int32_t const debut = det.at("intervalle").at("borneDebut").get<int32_t>();
                int32_t const fin = det.at("intervalle").at("borneFin").get<int32_t>();
                EXPECT_LE(0, debut) << det.dump();
                EXPECT_LE(debut, fin) << det.dump();
                EXPECT_LE(fin, longueur) << det.dump();
                // Takes the detection that starts exactly on the misspelling and offers a
                // correction. "idCorrection" is used as an index into the "corrections" array of
                // the same results, and the detection's id is added to the copy because the action
                // sent below has to give it.
                if (phrase->second.debut + debut == debutFaute && det.contains("idCorrection")) {
                    json c = resultats.at("corrections").at(det.at("idCorrection").get<std::size_t>());
                    c["idDetection"] = det.at("id");
                    correction = std::move(c);
                    idPhraseFaute = phrase->first;
                }
            }
        }
        EXPECT_EQ(analyses, 3);
        EXPECT_GE(detections, 3);
        // Must stop the test when nothing was found, as the optional is dereferenced just below.
        ASSERT_TRUE(correction.has_value()) << "aucune correction pour " << p.faute;

        // The client applies the correction (the stretch of the sentence it
        // replaces, often part of the word), then sends its corrected text.
        int32_t const debutPhrase = phrases[idPhraseFaute].debut;
        json const &ic = correction->at("intervalle");
        // From the sentence to the text by adding the sentence's start. The replaced stretch may
        // be narrower than the word: changing only "ia" in "travial" would cover 7 to 9, inside 3
        // to 10.
        int32_t const debutCorrection = debutPhrase + ic.at("borneDebut").get<int32_t>();
        int32_t const finCorrection = debutPhrase + ic.at("borneFin").get<int32_t>();
        EXPECT_LE(debutFaute, debutCorrection);
        EXPECT_LE(finCorrection, finFaute);
        std::string const remplacement = correction->at("chaine").get<std::string>();
        // Cut from a QString because the bounds count UTF-16 units; substr() on the UTF-8 text
        // would count bytes. The stretch can be empty when the correction only inserts letters.
        std::string const original =
            QString::fromStdString(texte).mid(debutCorrection, finCorrection - debutCorrection).toStdString();
        EXPECT_NE(remplacement, original);
        // The interval is sent twice, relative to the sentence as it was received and absolute in
        // the text. Both must describe the same stretch, with "texteOriginal" as its content
        // before the change.
        Action(client, json{{"message", "appliquerCorrection"},
                            {"idPhrase", idPhraseFaute},
                            {"intervalle", ic},
                            {"intervalleAbsolu", {{"borneDebut", debutCorrection}, {"borneFin", finCorrection}}},
                            {"texte", remplacement},
                            {"texteOriginal", original},
                            {"idDetection", correction->at("idDetection")},
                            {"typeAction", true}}
                           .dump());
        // At least 2 and not exactly 2, since the correction may lead to more than one round of
        // analysis.
        ASSERT_TRUE(AttendsQue([&] { return fins(RecuesPour(client)) >= 2; }));
        std::vector<json> const apresCorrection = RecuesPour(client);
        // The sentence analysed again has no detection left on the corrected word.
        EXPECT_GE(SansDetectionA(apresCorrection, premiere.size(), phrases, debutFaute), 1);

        // The client then edits its text itself: the capital of the second
        // sentence, after the correction's shift.
        int32_t const decalage = Utf16(remplacement) - (finCorrection - debutCorrection);
        // The second sentence follows the misspelling, so its start moves by the whole shift: "the
        // weather" is at 48 and goes to 49 after one inserted letter. The search needs more than
        // "the", which also occurs earlier in "the main street".
        int32_t const minuscule = Utf16(texte.substr(0, texte.find(p.minuscule))) + decalage;
        // Plain ASCII arithmetic, so the sentence must start with a letter from a to z: 'i'
        // becomes 'I'. One letter replaces one letter, and no later position moves.
        std::string const majuscule(1, static_cast<char>(p.minuscule[0] - 'a' + 'A'));
        Action(client, json{{"message", "texte"},
                            {"intervalle", {{"borneDebut", minuscule}, {"borneFin", minuscule + 1}}},
                            {"texte", majuscule},
                            {"texteOriginal", std::string(1, p.minuscule[0])},
                            {"phrasesInvalidees", json::array()}}
                           .dump());
        int const finsAvant = fins(apresCorrection);
        // Compared with the count already reached, because the number of rounds after the
        // correction is not fixed.
        ASSERT_TRUE(AttendsQue([&] { return fins(RecuesPour(client)) > finsAvant; }));
        std::vector<json> const apresTexte = RecuesPour(client);
        for (std::size_t i = apresCorrection.size(); i < apresTexte.size(); ++i)
            EXPECT_NE(apresTexte[i]["data"].value("message", std::string()), "erreur") << apresTexte[i].dump();
        // Only messages after the correction's snapshot are examined, but cuts from the whole list
        // place the sentences, so the shifted position is matched against current bounds.
        EXPECT_GE(SansDetectionA(apresTexte, apresCorrection.size(), phrases, minuscule), 1);

        // Removed, the client gets nothing more, even for a later action.
        EXPECT_EQ(Appelle(json{{"_dib105", "correcteurSimple"}, {"message", "suppressionCS"}, {"_dib81", client}})
                      .toString(),
                  QString());
        // Taken after the removal has been answered, so events sent before it are not held against
        // the later action.
        std::size_t const apres = RecuesPour(client).size();
        Action(client, json{{"message", "texte"},
                            {"intervalle", {{"borneDebut", 0}, {"borneFin", 2}}},
                            {"texte", "La"},
                            {"texteOriginal", "Le"},
                            {"phrasesInvalidees", json::array()}}
                           .dump());
        std::this_thread::sleep_for(std::chrono::seconds(2));
        std::vector<json> const fin = RecuesPour(client);
        // "fermeConnexion" is the one message accepted after the removal; an analysis or a new cut
        // for this client fails the test.
        for (std::size_t i = apres; i < fin.size(); ++i)
            EXPECT_EQ(fin[i]["data"].value("message", std::string()), "fermeConnexion") << fin[i].dump();
    }

    // Sent after both paragraphs, as they share one running program. The reply is not checked; the
    // proof is that the process ends by itself within 60 seconds, before TearDown.
    QJsonValue const q = Appelle(json{{"_dib105", "requeteQuorvel"}, {"message", "QuitterQuorvel"}});
    (void)q;
    EXPECT_TRUE(quorvel.waitForFinished(60000));
}

// Without a rephrasing service (the temporary home names none), a client's
// request for a sentence's complete tooltip gets no rephrasing, at once, and
// the program goes on answering its actions.
TEST_F(CorrecteurSimpleProgramme, SansServiceLaReformulationNeBloqueRien)
{
    quorvel.setProgram(QStringLiteral(QUORVEL_PROGRAMME));
    quorvel.start();
    ASSERT_TRUE(quorvel.waitForStarted(10000));
    ASSERT_TRUE(AttendsQue([] {
        canal::ResultatConnexion const r = canal::TrouveObjetActif(QStringLiteral("Quorvel.Application"));
        return r.etat == canal::ResultatConnexion::eEtat::Connectay && r.connexion;
    }));
    ASSERT_TRUE(AttendsQue([this] { return MoteurDemarre(); }, 180));
    QString const programme = dossier.filePath(QStringLiteral("bin/ServiceVorlinkQuorvel"));
    QDir().mkpath(dossier.filePath(QStringLiteral("bin")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUORVEL_COMPOSANT_FACTICE), programme));
    QFile(programme).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile script(dossier.filePath(QStringLiteral("script.json")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QJsonDocument(QJsonObject{{"journal", dossier.filePath(QStringLiteral("journal.jsonl"))},
                                           {"dureeMaxMs", 300000}})
                     .toJson());
    script.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUORVEL_COMPOSANT_SCRIPT"), script.fileName());
    agent.setProcessEnvironment(env);
    agent.start(programme, {});
    ASSERT_TRUE(agent.waitForStarted(10000));
    ASSERT_TRUE(AttendsQue([] {
        return canal::TrouveObjetActif(QStringLiteral("Quorvel.QuorvelBarre")).etat ==
               canal::ResultatConnexion::eEtat::Connectay;
    }));

    std::string const client = "5a0c7e1e-3b7d-4c55-9a2e-0d1f2a3b4c09";
    // Reads the journal again at each call, so it can be used directly as a waiting condition.
    auto const messages = [&](char const *nom) {
        int n = 0;
        for (json const &m : RecuesPour(client))
            n += m["data"].value("message", std::string()) == nom;
        return n;
    };
    // A long sentence, which the corrector would offer to rephrase.
    std::string const texte =
        "Il est nécessaire que vous répondiez rapidement à ce message, car la réunion que nous avions prévue "
        "pour la semaine prochaine avec les responsables du projet et les représentants de la mairie doit être "
        "déplacée à une date qui conviendra à chacun. Le chat dort.";
    correcteur::simple::actions::Initialiser init;
    init.zones.emplace_back(texte, nbk::ChaineN::kCodageUTF8);
    Action(client, correcteur::simple::json::EcrisAction(init));
    ASSERT_TRUE(AttendsQue([&] { return messages("finAnalyse") == 1; }));
    // Finds the long sentence by its start at 0, the short "Le chat dort." coming after it. The
    // default of -1 keeps a sentence without a start from being taken for the first one.
    std::string idPhrase;
    for (json const &m : RecuesPour(client))
        if (m["data"].value("message", std::string()) == "nouveauDecoupage")
            for (json const &p : m["data"].at("nouvellesPhrases"))
                if (p.at("intervalle").value("borneDebut", -1) == 0)
                    idPhrase = p.at("idPhrase").get<std::string>();
    ASSERT_FALSE(idPhrase.empty());

    // Marks where the messages that follow the request begin, so those of the first analysis are
    // left out of the check.
    std::size_t const avant = RecuesPour(client).size();
    // Started before the request, so the limit of 15 seconds at the end covers the request, the
    // fixed wait of 3 seconds and the whole second analysis. A steady clock is not affected by
    // changes of the system time.
    auto const debut = std::chrono::steady_clock::now();
    Action(client, json{{"message", "donnerInfobulleComplete"}, {"idPhrase", idPhrase}, {"idDetections", json::array()}}
                       .dump());
    // Whatever comes back for it holds no rephrasing.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    std::vector<json> const recues = RecuesPour(client);
    // "actions" is read as a set of bits, and the one worth 128 must be off: 4 passes, while 132
    // (128 + 4) fails. A tooltip without the field counts as 0.
    for (std::size_t i = avant; i < recues.size(); ++i)
        if (recues[i]["data"].value("message", std::string()) == "infobulleComplete")
            EXPECT_EQ(recues[i]["data"].value("actions", 0u) & 128u, 0u) << recues[i].dump();

    // The program answers the next actions of a client, well before the
    // service's time-out would have run out.
    Action(client, correcteur::simple::json::EcrisAction(init));
    // The same text is sent again for the same client, so a second end of analysis shows that the
    // program still handles actions after the tooltip request.
    ASSERT_TRUE(AttendsQue([&] { return messages("finAnalyse") >= 2; }, 30)) << "the program stopped answering";
    EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(15));

    QJsonValue const q = Appelle(json{{"_dib105", "requeteQuorvel"}, {"message", "QuitterQuorvel"}});
    (void)q;
    // A normal exit on request also shows that the tooltip request left nothing behind that keeps
    // the program from closing.
    EXPECT_TRUE(quorvel.waitForFinished(60000));
}

} // namespace
