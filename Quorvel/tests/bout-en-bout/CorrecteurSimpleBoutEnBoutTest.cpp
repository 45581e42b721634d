// A connector client's corrector end to end: the staged program receives, on
// "Quorvel.Application", the client's "actionEncapsuleeCS" with "initialiser"
// and a French and an English paragraph, sent by the fake component playing the
// connector agent's service; the program's simple-corrector host sends the
// client's events back to that agent, which logs each call: the cut, every
// sentence's analysis with its detections inside the sentence, the end of the
// analysis; a "suppressionCS" then ends the client's events.

#include <chrono>
#include <map>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include "Quorvel/tests/bout-en-bout/ProgrammeEtHote.h"
#include "libcorekit/platform/CanalLocal.h"

namespace {

using nlohmann::json;

// The same id goes out in each request and must come back as "uuidDestinataire" in each envelope,
// which ties the events received to this client.
constexpr char kClient[] = "7e3f0b7a-2c4d-4e8f-9a1b-3c5d7e9f1a2b";

// Takes the object by value and returns it with the two routing fields added, so the start and the
// removal both name the same corrector and the same client.
QJsonObject Requete(QJsonObject requete)
{
    requete.insert(QStringLiteral("_dib105"), QStringLiteral("correcteurSimple"));
    requete.insert(QStringLiteral("_dib81"), QString::fromLatin1(kClient));
    return requete;
}

class CorrecteurSimpleBoutEnBout : public essais_bout_en_bout::ProgrammeEtHote {
protected:
    // The envelopes the agent received, in order.
    std::vector<json> Enveloppes() const
    {
        // Built again from the journal at each call, so a polling condition sees the calls logged
        // since its last try.
        std::vector<json> r;
        for (QJsonObject const &l : Journal()) {
            if (l.value(QStringLiteral("e")).toString() != QLatin1String("appel"))
                continue;
            // The call's first argument is itself a JSON text. With exceptions turned off, a text
            // that does not parse gives a discarded value, which the is_object() test below drops.
            json j = json::parse(l.value(QStringLiteral("args")).toArray().at(0).toString().toStdString(), nullptr,
                                 false);
            if (j.is_object() && j.contains("uuidDestinataire"))
                r.push_back(std::move(j));
        }
        return r;
    }
    std::size_t NbLancements() const
    {
        // Each comparison adds 0 or 1, so the sum is the number of "lanceOutil" lines in the
        // journal. The test reads it to know that the scripted removal has been launched too.
        std::size_t n = 0;
        for (QJsonObject const &l : Journal())
            n += l.value(QStringLiteral("e")).toString() == QLatin1String("lanceOutil");
        return n;
    }
};

TEST_F(CorrecteurSimpleBoutEnBout, UnClientRecoitSesAnalysesPuisPlusRien)
{
    quorvel.setProgram(QStringLiteral(QUORVEL_PROGRAMME));
    quorvel.start();
    ASSERT_TRUE(quorvel.waitForStarted(10000));
    // The program's object must be reachable before the fake component starts, since the
    // component's first scripted request comes soon after.
    ASSERT_TRUE(AttendsQue([] {
        canal::ResultatConnexion const r = canal::TrouveObjetActif(QStringLiteral("Quorvel.Application"));
        return r.etat == canal::ResultatConnexion::eEtat::Connectay && r.connexion;
    }, 90)) << quorvel.readAllStandardError().constData();

    // Two sentences in each language, four in all, with a misspelling and a repeated word per
    // language. The lower bounds at the end of the test rest on these counts.
    std::string const texte = "Le travial de la semaine est enfin terminé. Nous avons vu le le chat.\n"
                              "The old libary has finally reopened. We saw the the cat.";
    QJsonObject const initialiser{
        {"message", "initialiser"},
        {"zones", QJsonArray{QString::fromStdString(texte)}},
        {"locale", "fr-CA"}};
    // The inner action travels as compact JSON text inside the "action" string, not as a nested
    // object. The gap between 500 and 30000 gives the analysis time to reach its end before the
    // client is removed.
    QJsonArray const lancements{
        QJsonObject{{"apresMs", 500},
                    {"requete", Requete({{"message", "actionEncapsuleeCS"},
                                         {"action", QString::fromUtf8(QJsonDocument(initialiser).toJson(
                                                        QJsonDocument::Compact))}})}},
        QJsonObject{{"apresMs", 30000}, {"requete", Requete({{"message", "suppressionCS"}})}}};
    QString const programme = dossier.filePath(QStringLiteral("bin/ServiceVorlinkQuorvel"));
    QDir().mkpath(dossier.filePath(QStringLiteral("bin")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUORVEL_COMPOSANT_FACTICE), programme));
    // The copy is started as a process below, so its owner needs the right to execute it.
    QFile(programme).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile script(dossier.filePath(QStringLiteral("script.json")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QJsonDocument(QJsonObject{{"journal", dossier.filePath(QStringLiteral("journal.jsonl"))},
                                           {"lanceOutil", lancements},
                                           {"dureeMaxMs", 120000}})
                     .toJson());
    // Closing flushes the script to disk; the component is started only afterwards and is given
    // this path through its environment.
    script.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUORVEL_COMPOSANT_SCRIPT"), script.fileName());
    hote.setProcessEnvironment(env);
    hote.start(programme, {});
    ASSERT_TRUE(hote.waitForStarted(10000));

    // The defaults let an envelope without "data" or without "message" count as "not the end"
    // instead of throwing during the wait.
    auto fini = [this] {
        for (json const &e : Enveloppes())
            if (e.value("data", json::object()).value("message", "") == "finAnalyse")
                return true;
        return false;
    };
    ASSERT_TRUE(AttendsQue(fini, 90));
    // One snapshot serves all the checks below, so the first envelope, the last one and the counts
    // describe the same state of the journal.
    std::vector<json> const enveloppes = Enveloppes();
    ASSERT_FALSE(enveloppes.empty());
    EXPECT_EQ(enveloppes.front().at("data").at("message"), "nouveauDecoupage");
    // Sentence id to sentence length. Detections are placed relative to their sentence, so the
    // length is enough to bound them: a sentence cut at 10 to 30 allows ends up to 20.
    std::map<std::string, int32_t> longueurs;
    int analyses = 0;
    int detections = 0;
    for (json const &e : enveloppes) {
        EXPECT_EQ(e.at("uuidDestinataire"), kClient);
        EXPECT_EQ(e.at("_dib105"), "correcteurSimple");
        EXPECT_EQ(e.at("Synchrone"), false);
        json const &d = e.at("data");
        std::string const nom = d.at("message").get<std::string>();
        if (nom == "nouveauDecoupage")
            for (json const &p : d.at("nouvellesPhrases"))
                longueurs[p.at("idPhrase").get<std::string>()] = p.at("intervalle").at("borneFin").get<int32_t>() -
                                                                  p.at("intervalle").at("borneDebut").get<int32_t>();
        if (nom == "analyseLocale") {
            ++analyses;
            // The cut has to come before the analyses that refer to it. An analysis of a sentence
            // that no earlier cut announced stops the test here.
            auto const l = longueurs.find(d.at("idPhrase").get<std::string>());
            ASSERT_NE(l, longueurs.end());
            for (json const &det : d.at("resultats").value("detections", json::array())) {
                ++detections;
                EXPECT_LE(0, det.at("intervalle").at("borneDebut").get<int32_t>());
                EXPECT_LE(det.at("intervalle").at("borneFin").get<int32_t>(), l->second);
            }
        }
    }
    // At least one analysis for each of the four sentences. The detection bound is looser than the
    // four planted mistakes, so the test does not depend on each one being found.
    EXPECT_GE(analyses, 4);
    EXPECT_GE(detections, 2);
    EXPECT_EQ(enveloppes.back().at("data").at("message"), "finAnalyse");

    // After "suppressionCS" nothing more comes for the client.
    ASSERT_TRUE(AttendsQue([this] { return NbLancements() == 2; }));
    // Counted only once the second launch is in the journal; counting earlier could take a normal
    // event of the analysis for one sent after the removal.
    std::size_t const n = Enveloppes().size();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(Enveloppes().size(), n);
}

} // namespace
