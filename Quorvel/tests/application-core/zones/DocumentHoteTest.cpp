// A connected document in another process: the fake component plays the
// connector agent's service in its document mode, holding one host document.
// A real AgentTexteurVorlink links with it over the local channel and reads its
// zones; the zone records filter them (an HTML mail body and a subject), write
// corrections back, follow a change the host's user made, and meet the host's
// refusals. The engine cuts the sentences on the staged modules.

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "Quorvel/application-core/AgentTexteur.h"
#include "Quorvel/application-core/AgentTexteurVorlink.h"
#include "Quorvel/application-core/ExceptionDecalage.h"
#include "Quorvel/corrector/GestionnaireDeCorrecteurs.h"
#include "Quorvel/application-core/ZoneDeTexte.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/tests/application-core/zones/SoutienZones.h"
#include "Quorvel/tests/soutien/AttenteCorrecteur.h"
#include "Quorvel/tests/soutien/FenCorrecteurEnregistreuse.h"
#include "libcorekit/platform/CanalLocal.h"
#include "libcorekit/settings/ExecutionSilencieuse.h"
#include "libguikit/composites/CrochetAlertes.h"

namespace {

using soutien_zones::MoteurZones;
using soutien_zones::U16;

// Encodes as UTF-8 first and base64 second, so accented text survives as plain ASCII inside the
// JSON script. The link test expects the name sent this way under _dib75 to come back as "Message
// à Marie".
QString B64Hote(QString const &t) { return QString::fromLatin1(t.toUtf8().toBase64()); }

// The mail body (HTML, with the quoted message) and its subject.
QString const kCorpsHote = QStringLiteral(
    "<p>Bonjour Marie,</p><p>Les paquets sont installer par apt. Il faut les metre à jour chaque semaine.</p>"
    "<p>Le système Debian est une distribution libre. Il est maintenu par des bénévoles du monde entier.</p>");
// The faults planted here and in the body each occur once. Corrige replaces the first occurrence,
// while the expected texts come from QString::replace, which changes every one, so a second
// occurrence would make the two disagree.
QString const kSujetHote = QStringLiteral("Mise a jour des paquets");

// Each test gets its own folder, host process, journal and agent, since gtest builds a new fixture
// object per test; the language engine is shared by the whole suite. The order inside a test is
// DemarreHote, Agent, EtablisLien, then Records, because each step uses what the one before it set
// up.
class DocumentHote : public ::testing::Test {
protected:
    // Demarre returns nothing: a failed load shows only through MoteurZones::Pret, which SetUp
    // checks before each test.
    static void SetUpTestSuite() { MoteurZones::Demarre(); }
    static void TearDownTestSuite() { MoteurZones::Arrete(); }

    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, which matters here because the
        // bodies dereference MoteurZones::contexte and MoteurZones::ctrl. TearDown still runs.
        ASSERT_TRUE(MoteurZones::Pret());
        ASSERT_TRUE(dossier.isValid());
        AgentTexteurVorlink::MetsTransportParDefaut({});
    }

    void TearDown() override
    {
        // The agent goes first, while its host may still be running, so that its destruction does
        // not depend on a process that was just killed.
        proprietaire.reset();
        // The dead-host test has already ended the process by this point, hence the check before
        // killing.
        if (hote.state() != QProcess::NotRunning) {
            hote.kill();
            hote.waitForFinished(10000);
        }
        // The journal sits in the temporary folder, which disappears with the fixture, so a failed
        // test has to print it now.
        if (HasFailure())
            for (QJsonObject const &ligne : Journal())
                std::fprintf(stderr, "  hote: %s\n", QJsonDocument(ligne).toJson(QJsonDocument::Compact).constData());
    }

    // Starts the host under the agent service's name with its document.
    void DemarreHote(QJsonObject document)
    {
        // The ASSERT macros in this helper return from the helper only: the calling test is marked
        // failed but goes on to its next line.
        QString const programme = dossier.filePath(QStringLiteral("bin/ServiceVorlinkQuorvel"));
        QDir().mkpath(dossier.filePath(QStringLiteral("bin")));
        // QFile::copy refuses to overwrite an existing file, so DemarreHote can be called only
        // once per test.
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUORVEL_COMPOSANT_FACTICE), programme));
        QFile(programme).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The journal path given to the host has to stay the one Journal() opens; otherwise
        // APublie never sees the host and the start times out.
        QJsonObject script{{"journal", dossier.filePath(QStringLiteral("journal.jsonl"))},
                           {"document", document},
                           {"dureeMaxMs", 120000}};
        QFile f(dossier.filePath(QStringLiteral("script.json")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QJsonDocument(script).toJson());
        // Closing flushes the script to disk before the host is started to read it.
        f.close();
        // setProcessEnvironment replaces the whole environment, so the script variable is added to
        // a copy of the current one.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QUORVEL_COMPOSANT_SCRIPT"), f.fileName());
        hote.setProcessEnvironment(env);
        hote.start(programme, {});
        ASSERT_TRUE(hote.waitForStarted(10000));
        // A started process is not yet a reachable one. The loop reads the journal every 20 ms
        // until the host notes "publie", for at most 20 s; linking earlier could find nobody.
        auto const limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < limite && !APublie())
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // The loop also ends on timeout, so the condition is tested again.
        ASSERT_TRUE(APublie());
    }

    // Builds the host's document with the subject first and the body second; the tests rely on
    // that order when they index records[0] and records[1]. In both zones debut and fin are 0, an
    // empty selection at the start of the text.
    static QJsonObject Document(QString const &corps, QJsonObject poignee = {})
    {
        // An empty envelope means "use the default", so a test cannot ask for a truly empty one.
        // With the default, the link test expects kFormatHtml and the name "Message à Marie".
        if (poignee.isEmpty())
            poignee = QJsonObject{{"formatTexte", 5}, {"_dib75", B64Hote(QStringLiteral("Message à Marie"))}};
        return QJsonObject{
            {"zones", QJsonArray{QJsonObject{{"id", "sujet"}, {"_dib30", kSujetHote}, {"debut", 0}, {"fin", 0}},
                                 QJsonObject{{"id", "corps"}, {"_dib30", corps}, {"debut", 0}, {"fin", 0}}}},
            {"poignee", poignee}};
    }

    // Gives false as long as the journal does not exist, because Journal() is then empty.
    bool APublie() const
    {
        for (QJsonObject const &l : Journal())
            if (l.value(QStringLiteral("e")).toString() == QLatin1String("publie"))
                return true;
        return false;
    }

    // Reads the file afresh at each call, so the result is what the host has written up to now,
    // one JSON object per line, in the order written.
    std::vector<QJsonObject> Journal() const
    {
        std::vector<QJsonObject> r;
        QFile f(dossier.filePath(QStringLiteral("journal.jsonl")));
        if (!f.open(QIODevice::ReadOnly))
            return r;
        // Text ending in a newline splits into a last empty piece ("a\nb\n" gives "a", "b", ""),
        // which is skipped. A line caught half written does not parse and becomes an empty object,
        // which matches none of the searches.
        for (QByteArray const &ligne : f.readAll().split('\n'))
            if (!ligne.isEmpty())
                r.push_back(QJsonDocument::fromJson(ligne).object());
        return r;
    }

    // The requests the host received, by message.
    std::vector<QJsonObject> Requetes(QString const &message) const
    {
        std::vector<QJsonObject> r;
        for (QJsonObject const &l : Journal()) {
            if (l.value(QStringLiteral("e")).toString() != QLatin1String("appel") ||
                l.value(QStringLiteral("message")).toString() != message)
                continue;
            // The request is JSON inside JSON: the first argument is a string that must be parsed
            // a second time. Journal order is kept, so the n-th result is the n-th request with
            // that message.
            r.push_back(QJsonDocument::fromJson(l.value(QStringLiteral("args")).toArray().at(0).toString().toUtf8())
                            .object());
        }
        return r;
    }

    // A command of the test to the host (as its user would act in it).
    QJsonValue Commande(QJsonObject const &commande)
    {
        // The command goes through a connection looked up by the test itself, not through the
        // agent, so the agent learns of a change only by its own means. Without a connection the
        // result is a null value, which fails a comparison with true.
        canal::ResultatConnexion const r = canal::TrouveObjetActif(QStringLiteral("Quorvel.QuorvelBarre"));
        if (!r.connexion)
            return QJsonValue();
        // The command travels as compact JSON text in a one-element array, the same shape that
        // Requetes unwraps.
        return r.connexion->Appelle(
            1, QJsonArray{QString::fromUtf8(QJsonDocument(commande).toJson(QJsonDocument::Compact))}, 20000);
    }

    QString TexteHote(QString const &id)
    {
        // Asks the host for its current document, so a check on this text proves the host was
        // changed and not only the record. An unknown zone or a failed call gives an empty string,
        // which looks the same as an empty zone.
        QJsonObject const doc =
            QJsonDocument::fromJson(Commande({{"message", "documentCourant"}}).toString().toUtf8()).object();
        for (QJsonValue const &z : doc.value(QStringLiteral("zones")).toArray())
            if (z.toObject().value(QStringLiteral("id")).toString() == id)
                return z.toObject().value(QStringLiteral("_dib30")).toString();
        return QString();
    }

    // The agent of the document, its wrapper as the tool launch makes it.
    AgentTexteurVorlink *Agent(int drapeaux = AgentTexteurVorlink::kCourrielClient)
    {
        auto agent = std::make_unique<AgentTexteurVorlink>(UniChaine(u"doc-hote"), UniChaine(u"Id=\"0\""), drapeaux,
                                                           nullptr);
        // The raw pointer is taken before ownership moves to proprietaire. It stays valid until
        // proprietaire is reset or Agent is called again.
        AgentTexteurVorlink *brut = agent.get();
        // The version range has to be set before EtablisLien: the handshake sends it, and the link
        // test finds "1.1" in the request.
        brut->versionIATMin = UniChaine(u"1.0");
        brut->versionIATMax = UniChaine(u"1.1");
        proprietaire = std::make_unique<AgentTexteur>(std::move(agent));
        return brut;
    }

    // The records of the agent's zones, filtered, with their intervals.
    std::vector<std::unique_ptr<ZoneDeTexte>> Records(AgentTexteurVorlink &agent, ListeZonesDeTexte const &connues = {})
    {
        // The records are built on proprietaire, so the agent passed in must be the one it owns.
        // The known zones are handed on to the agent; the default is none.
        ListeZonesDeTexte zones;
        agent.DonneZonesDeTexte(zones, connues);
        std::vector<std::unique_ptr<ZoneDeTexte>> r;
        for (auto const &z : zones) {
            r.push_back(std::make_unique<ZoneDeTexte>(proprietaire.get(), z, 0));
            // Filtering comes before the interval, because the interval is counted in the internal
            // text that the filters produce.
            r.back()->AppliqueFiltres(*MoteurZones::contexte);
            r.back()->CalculeIntervalleAnalyse(*MoteurZones::contexte);
        }
        return r;
    }

    // Corrects the first occurrence of the fault through the record, as the corrector would.
    // Positions are UTF-16 units of the internal text, without the markup, and the end is
    // exclusive: "installer" covers debut to debut + 9. The position is searched anew at each
    // call, so earlier corrections that changed the length do no harm. An ExceptionDecalage passes
    // through to the test.
    static void Corrige(ZoneDeTexte &z, std::u16string const &faute, std::u16string const &correction,
                        bool plusieurs = true)
    {
        std::size_t const p = U16(z.DonneTexteInterne().Chaine()).find(faute);
        ASSERT_NE(p, std::u16string::npos);
        int const debut = static_cast<int>(p);
        ASSERT_TRUE(z.VerifieIntervalleRemplacable(debut, debut + static_cast<int>(faute.size())));
        z.RemplaceIntervalle(debut, debut + static_cast<int>(faute.size()), UniChaine(correction), plusieurs, 0, false);
    }

    // Members are destroyed in reverse order: the agent, then the process, then the folder holding
    // the program, script and journal. Keep the folder declared first.
    QTemporaryDir dossier;
    QProcess hote;
    std::unique_ptr<AgentTexteur> proprietaire;
};

// Follows one document through its whole life: link, zones, corrections, a change made in the
// host, and a new record taking over the interval of the old one.
TEST_F(DocumentHote, LienZonesCorrectionsPuisChangementDeLHote)
{
    DemarreHote(Document(kCorpsHote));
    AgentTexteurVorlink *agent = Agent();
    ASSERT_TRUE(proprietaire->EtablisLien(UniChaine(u"100"), UniChaine(u"Vorlink"), 0));
    EXPECT_TRUE(agent->EstLienPret());
    EXPECT_EQ(agent->DonneFormatTexte(), AgentTexteur::kFormatHtml);
    EXPECT_EQ(agent->DonneNomDocument(), UniChaine(u"Message à Marie"));
    // The owner is told the format before Records filters zones against it; the later check that
    // no "<p>" is left needs the HTML format to be known by then.
    proprietaire->MetsFormatTexteDocument(0, agent->DonneFormatTexte());
    // The handshake carried the envelope.
    std::vector<QJsonObject> const poignees = Requetes(QStringLiteral("_pb12d"));
    ASSERT_EQ(poignees.size(), 1u);
    EXPECT_EQ(poignees[0].value(QStringLiteral("_dib105")).toString(), QStringLiteral("requeteTexteur"));
    EXPECT_EQ(poignees[0].value(QStringLiteral("_dib79")).toString(), QStringLiteral("Id=\"0\""));
    EXPECT_EQ(poignees[0].value(QStringLiteral("versionIATMax")).toString(), QStringLiteral("1.1"));

    auto records = Records(*agent);
    ASSERT_EQ(records.size(), 2u);
    ZoneDeTexte &sujet = *records[0];
    ZoneDeTexte &corps = *records[1];
    EXPECT_TRUE(sujet.EstSujetCourriel());
    // The HTML is filtered out of the body; a mail body with a caret is
    // analysed whole.
    EXPECT_EQ(U16(corps.DonneTexteInterne().Chaine()).find(u"<p>"), std::u16string::npos);
    EXPECT_EQ(corps.DonneModeIntervalle(), ZoneDeTexte::kModeToutLeTexte);

    // Two corrections in the body, one in the subject.
    Corrige(corps, u"installer", u"installés");
    // This correction lengthens the text by one character ("metre" 5, "mettre" 6), whereas
    // "installer" and "installés" are both 9.
    Corrige(corps, u"metre", u"mettre");
    Corrige(sujet, u"Mise a jour", u"Mise à jour", false);
    // The expected text is made from the raw HTML, independently of the record, so it also proves
    // that the tags around the corrections stayed intact.
    QString const attendu = QString(kCorpsHote)
                                .replace(QStringLiteral("installer"), QStringLiteral("installés"))
                                .replace(QStringLiteral("metre"), QStringLiteral("mettre"));
    EXPECT_EQ(TexteHote(QStringLiteral("corps")), attendu);
    EXPECT_EQ(TexteHote(QStringLiteral("sujet")), QStringLiteral("Mise à jour des paquets"));
    // The record keeps its own copy with the markup, which must follow each accepted correction
    // and stay equal to the host's text.
    EXPECT_EQ(U16(corps.DonneTexteExterne().Chaine()), U16(attendu));
    // Each correction carried its new text and the context it replaces.
    std::vector<QJsonObject> const editions = Requetes(QStringLiteral("_pb15d"));
    ASSERT_EQ(editions.size(), 3u);
    // Requests come in call order: 0 is "installés", 1 is "mettre", 2 is the subject. The flag
    // checked after this is the plusieurs argument of Corrige, true by default and false for the
    // subject.
    EXPECT_EQ(QByteArray::fromBase64(editions[1].value(QStringLiteral("texteCorrection")).toString().toLatin1()),
              QByteArray("mettre"));
    EXPECT_TRUE(editions[1].value(QStringLiteral("_dib51")).toBool());
    EXPECT_FALSE(editions[2].value(QStringLiteral("_dib51")).toBool());

    // The analysis stands on the body's last paragraph; then the host's user
    // adds a paragraph at the top of the body.
    std::u16string const interne = U16(corps.DonneTexteInterne().Chaine());
    int const debut = static_cast<int>(interne.find(u"Le système"));
    // The end is exclusive: adding 7, the length of "entier.", takes in the full stop.
    corps.MetsIntervalle(ZoneDeTexte::kModeBorne, debut, static_cast<int>(interne.find(u"entier.") + 7));
    // Kept from before the host's change, as the reference for the interval after Resynchronise.
    std::u16string const avant = U16(corps.DonneTexteInterne().Chaine())
                                     .substr(static_cast<std::size_t>(corps.DonneDebutIntervalle()),
                                             static_cast<std::size_t>(corps.DonneFinIntervalle() - debut));
    TexteACorriger analyse(false);
    analyse.Zones.push_back(corps.DonneZoneACorriger());
    ZoneDeTexte::PhrasesSynchro phrases;
    // The paragraph holds two sentences. Resynchronise needs them later to find the same place in
    // the changed text.
    MoteurZones::ctrl->DecoupeTexteACorriger(analyse, phrases);
    ASSERT_EQ(phrases.size(), 2u);

    // The agent's own three corrections do not count as a change of the document; only the edit
    // made in the host does.
    EXPECT_FALSE(agent->DocumentAChange());
    QString const ajout = QStringLiteral("<p>Voici le compte rendu de la réunion de lundi.</p>");
    EXPECT_EQ(Commande({{"message", "changeZone"}, {"id", "corps"}, {"_dib30", ajout + attendu}}), QJsonValue(true));
    EXPECT_TRUE(agent->DocumentAChange());
    // The old records stay alive beside the new ones, since Resynchronise reads the old body.
    ListeZonesDeTexte connues{records[0]->DonneZone(), records[1]->DonneZone()};
    auto nouveaux = Records(*agent, connues);
    ASSERT_EQ(nouveaux.size(), 2u);
    // The known zones were told to the host with their texts.
    std::vector<QJsonObject> const listes = Requetes(QStringLiteral("_pb36d"));
    ASSERT_EQ(listes.size(), 2u);
    EXPECT_EQ(listes[1].value(QStringLiteral("_dib100")).toArray().size(), 2);
    // Reading the zones again settles the change: the flag is true before Records and false after
    // it.
    EXPECT_FALSE(agent->DocumentAChange());

    ZoneDeTexte &nouveauCorps = *nouveaux[1];
    // Moves the old record's interval onto the new text by way of its sentences, since the old
    // offsets now point too early.
    nouveauCorps.Resynchronise(corps, phrases, *MoteurZones::ctrl);
    std::u16string const apres = U16(nouveauCorps.DonneTexteInterne().Chaine())
                                     .substr(static_cast<std::size_t>(nouveauCorps.DonneDebutIntervalle()),
                                             static_cast<std::size_t>(nouveauCorps.DonneFinIntervalle() -
                                                                      nouveauCorps.DonneDebutIntervalle()));
    // Only the beginning is compared, so the new interval may run further than the old one, but it
    // must start at the same paragraph.
    EXPECT_EQ(apres.substr(0, avant.size()), avant);
    EXPECT_GT(nouveauCorps.DonneDebutIntervalle(), debut);
    // A correction in the new record lands where the host has the text now.
    Corrige(nouveauCorps, u"bénévoles", u"volontaires", false);
    EXPECT_EQ(TexteHote(QStringLiteral("corps")),
              ajout + QString(attendu).replace(QStringLiteral("bénévoles"), QStringLiteral("volontaires")));
}

// The host refuses each correction and sends a question with the refusal; the user's answer
// decides whether the record takes the correction.
TEST_F(DocumentHote, RefusAvecQuestionTrancheeParLUtilisateur)
{
    QJsonObject document = Document(QStringLiteral("<p>Les paquets sont installer par apt.</p>"));
    document.insert(QStringLiteral("refuseTout"), true);
    document.insert(QStringLiteral("refus"),
                    QJsonObject{{"_dib29", false},
                                {"alerteEnsBoutons", 640},
                                {"alerteBoutonDefaut", 128},
                                {"alerteBoutonAnnuler", 512},
                                {"alerteMessage", B64Hote(QStringLiteral("Le document a changé."))},
                                {"alerteExplication", B64Hote(QStringLiteral("Corriger quand même ?"))},
                                {"alerteGuidRappel", "question-document-hote"}});
    DemarreHote(document);
    Agent();
    ASSERT_TRUE(proprietaire->EtablisLien(UniChaine(u"100"), UniChaine(u"Vorlink"), 0));
    proprietaire->MetsFormatTexteDocument(0, AgentTexteur::kFormatHtml);
    // DonneAgent gives the base type; the cast holds because Agent() has just put an
    // AgentTexteurVorlink there.
    auto records = Records(*static_cast<AgentTexteurVorlink *>(proprietaire->DonneAgent()));
    ASSERT_EQ(records.size(), 2u);
    ZoneDeTexte &corps = *records[1];
    // Silent execution is turned off before the first refusal, because both blocks need the
    // question to be raised and answered by the hook.
    ExecutionSilencieuse::Instance()->MetsSilencieuxApplicationCourante(false);
    {
        // No: the correction is not made, and the record says it would shift.
        CrochetAlertes crochet(DDialogue::kBoutonNon);
        EXPECT_THROW(Corrige(corps, u"installer", u"installés"), ExceptionDecalage);
        ASSERT_EQ(crochet.Alertes().size(), 1u);
        EXPECT_EQ(crochet.Alertes()[0].message, QStringLiteral("Le document a changé."));
        EXPECT_EQ(U16(corps.DonneTexteInterne().Chaine()).find(u"installés"), std::u16string::npos);
    }
    {
        // Yes: the user took it on himself; the record follows the answer.
        CrochetAlertes crochet(DDialogue::kBoutonOui);
        // The same fault can be searched again because the refused attempt left the record's text
        // unchanged.
        Corrige(corps, u"installer", u"installés");
        ASSERT_EQ(crochet.Alertes().size(), 1u);
        EXPECT_NE(U16(corps.DonneTexteInterne().Chaine()).find(u"installés"), std::u16string::npos);
    }
}

// The zones are read while the host lives, so that a correction can be tried on them after its
// death.
TEST_F(DocumentHote, HoteMortLienInutilisable)
{
    DemarreHote(Document(kCorpsHote));
    AgentTexteurVorlink *agent = Agent();
    ASSERT_TRUE(proprietaire->EtablisLien(UniChaine(u"100"), UniChaine(u"Vorlink"), 0));
    auto records = Records(*agent);
    ASSERT_EQ(records.size(), 2u);
    hote.kill();
    // Waiting for the end makes sure the process is gone before the next request, which could
    // otherwise still be answered.
    ASSERT_TRUE(hote.waitForFinished(10000));

    // The first request after the host's death finds it gone: the link is
    // unusable from then on, and every request gives its "not sent" value.
    EXPECT_THROW(Corrige(*records[1], u"installer", u"installés"), ExceptionDecalage);
    // These checks have to follow the failed correction, since it is that request which discovers
    // the loss.
    EXPECT_FALSE(agent->EstLienPret());
    EXPECT_FALSE(agent->TexteEstSynchronise());
    // Here the "not sent" value is true: with no host to ask, the text must not pass for
    // unchanged.
    EXPECT_TRUE(agent->DocumentAChange());
    EXPECT_FALSE(agent->LienTexteurEtabli());
    ListeZonesDeTexte zones;
    agent->DonneZonesDeTexte(zones, {});
    EXPECT_TRUE(zones.empty());
    // The same agent cannot be linked again once its host is gone.
    EXPECT_FALSE(proprietaire->EtablisLien(UniChaine(u"100"), UniChaine(u"Vorlink"), 0));
}

// The corrector controller on the host's document: a correction lands in the
// host's text; once the host's user moved the text, the next correction is
// refused with the shift alert, and the displays are read again from the host.
TEST_F(DocumentHote, UnCorrecteurEcritDansLeDocumentDeLHote)
{
    QString const texte = QStringLiteral("Les arbers du jardin sont grands. Il fait cahud aujourd’hui.");
    DemarreHote(QJsonObject{
        {"zones", QJsonArray{QJsonObject{{"id", "corps"}, {"_dib30", texte}, {"debut", 0}, {"fin", 0}}}},
        {"poignee", QJsonObject{{"formatTexte", 3}, {"_dib75", B64Hote(QStringLiteral("Lettre"))}}}});
    // No flags, so unlike in the other tests the agent is not given kCourrielClient.
    AgentTexteurVorlink *agent = Agent(0);
    ASSERT_TRUE(proprietaire->EtablisLien(UniChaine(u"100"), UniChaine(u"Vorlink"), 0));
    // This hook lives through the whole test: its list must be empty after the first correction
    // and hold one alert after the second.
    CrochetAlertes crochet(DDialogue::kBoutonOk);
    soutien_quorvel::FenCorrecteurEnregistreuse fenetre;
    auto ctrl = std::make_unique<CtrlCorrecteur>(*MoteurZones::contexte, false);
    // Window and controller are tied both ways and the controller is registered before the agent
    // is attached, as attaching starts the display.
    ctrl->fenetre = &fenetre;
    fenetre.MetsCtrlCorrecteur(ctrl.get());
    GestionnaireDeCorrecteurs::Instance()->AjouteCtrlCorrecteur(ctrl.get());
    ctrl->AttacheTexteur(agent);
    // The display ends later than the call that starts it, so the window's text is read only after
    // this wait.
    ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
    ASSERT_EQ(fenetre.Texte(), texte);

    // Steps to the detection over the word.
    auto const va = [&](QString const &mot) -> std::pair<Affichage *, int> {
        // Each search restarts at the top with no current detection, so the result does not depend
        // on where the last one stopped.
        ctrl->curseurAffichageCourant.position = 0;
        ctrl->OublieDetectionCourante();
        while (ctrl->VaADetectionSuivante()) {
            int position = 0, ancre = 0;
            fenetre.DonneSelection(position, ancre);
            // The selection may run either way. With position 10 and anchor 4, the text taken is 6
            // characters from 4: "arbers".
            if (fenetre.Texte().mid(std::min(position, ancre), std::abs(position - ancre)) == mot)
                return {ctrl->DonneAffichageCourant(), ctrl->indiceDetectionCourante};
        }
        // No detection matched; callers check for the null display before using the index.
        return {nullptr, -1};
    };
    auto const [affichage, jeton] = va(QStringLiteral("arbers"));
    ASSERT_NE(affichage, nullptr);
    ASSERT_TRUE(affichage->AppliqueCorrection(jeton, true, false, {}, nullptr, nullptr));
    QString const corrige = QString(texte).replace(QStringLiteral("arbers"), QStringLiteral("arbres"));
    EXPECT_EQ(TexteHote(QStringLiteral("corps")), corrige);
    EXPECT_EQ(fenetre.Texte(), corrige);
    EXPECT_TRUE(crochet.Alertes().empty());

    // The host's user adds a sentence at the top.
    QString const change = QStringLiteral("Bonjour. ") + corrige;
    // The window is not told. It still has "cahud" at 42, while in the host "Bonjour. " has pushed
    // it 9 further, to 51.
    ASSERT_EQ(Commande({{"message", "changeZone"}, {"id", "corps"}, {"_dib30", change}}), QJsonValue(true));
    auto const [suivant, jetonSuivant] = va(QStringLiteral("cahud"));
    ASSERT_NE(suivant, nullptr);
    // At this level a shift shows as a false result and an alert, not as the exception the record
    // tests catch.
    EXPECT_FALSE(suivant->AppliqueCorrection(jetonSuivant, true, false, {}, nullptr, nullptr));
    EXPECT_EQ(TexteHote(QStringLiteral("corps")), change);
    ASSERT_EQ(crochet.Alertes().size(), 1u);
    EXPECT_EQ(crochet.Alertes()[0].message.toStdString(),
              "Quorvel ne peut effectuer la correction, car un décalage de caractères en résulterait.");
    // The refusal sets off a new reading of the host's text, again finished only after a wait.
    ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
    EXPECT_EQ(fenetre.Texte(), change);
    // The manager was given a raw pointer, so the controller is withdrawn before it is destroyed,
    // and both happen while the window and the agent still exist.
    GestionnaireDeCorrecteurs::Instance()->RetireCtrlCorrecteur(ctrl.get());
    ctrl.reset();
}

} // namespace
