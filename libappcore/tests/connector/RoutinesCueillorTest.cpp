// The download assistant between two processes: the fake component stands as
// "Cueillor" in a temporary machine folder, logs its arguments and answers the
// exit code of its script. The launch modes with their argument vectors, the
// absent assistant, the information run (30, another code, a run that never
// ends), the due test as a table against the real today, the proxy
// normalisation and the date record.

#include <gtest/gtest.h>

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>

#include <chrono>
#include <functional>

#include "libappcore/connector/RoutinesCueillor.h"
#include "libappcore/tests/connector/SoutienComposant.h"

namespace {

namespace C = RoutinesCueillor;

// Fixture for the tests below. Three pieces of state outlast a single call: the stored settings,
// the journal of the fake assistant and the information delay. A test that checks a launch
// therefore installs first, empties the journal, launches, then reads back what the assistant
// logged.
class Cueillor : public soutien::EnvironnementComposant {
protected:
    void TearDown() override
    {
        // The delay belongs to the namespace, not to the fixture, so a value such as the 1500 ms
        // set in one test would otherwise carry over into later tests of the same process.
        C::MetsDelaiInformationsMs(0);
        EnvironnementComposant::TearDown();
    }
    // The assistant installed per machine, in a folder whose name holds a
    // space; its script: an exit code, a short life.
    QString Installe(int codeSortie = 0, int dureeMs = 100)
    {
        // The space in the folder name would show up a launch that splits the program's path into
        // words.
        QString const dossier = Chemin("Brenmar Cueillor");
        CopieComposant(dossier + QStringLiteral("/Cueillor"));
        // Calling this again overwrites the same value and script, which lets a loop change the
        // exit code from one round to the next.
        Ecris(false, QStringLiteral("Cueillor"), QStringLiteral("DossierV6"), dossier + u'/');
        Script({{"inerte", true}, {"codeSortie", codeSortie}, {"dureeMaxMs", dureeMs}});
        return dossier;
    }
    void OublieJournal() { QFile::remove(Chemin("journal.jsonl")); }
    // The arguments of the assistant's first start logged since the journal
    // was emptied.
    QStringList ArgumentsLances()
    {
        // A start that never comes gives a marker list rather than an empty one, so the caller's
        // comparison fails with a readable reason and cannot match a launch expected to have no
        // arguments. It also keeps front() below from running on an empty list.
        if (!AttendsEvenement(QStringLiteral("debut")))
            return {QStringLiteral("<no start>")};
        // The first start is the one taken, so a caller that launches twice must call
        // OublieJournal in between or it reads the earlier arguments again.
        QJsonObject const debut = Evenements(QStringLiteral("debut")).front();
        EXPECT_EQ(debut.value(QStringLiteral("nom")).toString(), QStringLiteral("Cueillor"));
        QStringList arguments;
        for (QJsonValue const &a : debut.value(QStringLiteral("args")).toArray())
            arguments << a.toString();
        return arguments;
    }
    // The settings go to the side chosen by true, while Installe writes DossierV6 with false; a
    // test that mixes the two would read nothing back.
    static void EcrisCueillor(QString const &nom, QVariant const &valeur)
    {
        Ecris(true, QStringLiteral("Cueillor"), nom, valeur);
    }
    static QVariant LisCueillor(QString const &nom) { return Lis(true, QStringLiteral("Cueillor"), nom); }
    // The offset counts forward, the opposite of IlYA: Jour(-3) and IlYA(3) give the same day.
    static QString Jour(int decalage)
    {
        return QDate::currentDate().addDays(decalage).toString(QStringLiteral("yyyy-MM-dd"));
    }
};

TEST_F(Cueillor, ModesDeLancementEtLeursArguments)
{
    Installe();
    struct Cas {
        char const *nom;
        // The flag is passed by reference so that the calls which report an absent assistant can
        // write it, and those which report nothing can have it set by the lambda.
        std::function<void(bool &)> lance;
        QStringList attendus;
    };
    Cas const cas[] = {
        {"sansModeProduitParDefaut", [](bool &absent) { C::LancerCueillor(absent, UniChaine()); },
         {"/ProduitAppelant", "Quorvel12"}},
        {"sansModeProduitNomme", [](bool &absent) { C::LancerCueillor(absent, UniChaine(u"Dictionnaires 12 é")); },
         {"/ProduitAppelant", "Dictionnaires 12 é"}},
        {"aviseur", [](bool &absent) { C::LancerAssistantEnModeAviseur(absent, UniChaine()); },
         {"/ModeAviseur", "/ProduitAppelant", "Quorvel12"}},
        {"discret",
         [](bool &absent) {
             // This call has no flag to report through, so the lambda sets false itself to satisfy
             // the loop's check; the logged arguments are the real proof here.
             absent = true;
             C::VerifieMajQuorvelDisponibleDiscret(UniChaine(u"P"));
             absent = false;
         },
         {"/MajPlusManDiscret", "/ProduitAppelant", "P"}},
        // Exactly the arguments given, each whole, nothing interpreted.
        {"argumentsDonnes",
         [](bool &absent) {
             absent = false;
             // The text with a space and a semicolon must arrive as one argument, the quotes must
             // stay, and the last, empty argument must not be dropped: four given, four logged.
             C::LanceAssistantAvecArguments({"/Mode", "a b; rm -rf ~", "\"q\"", ""});
         },
         {"/Mode", "a b; rm -rf ~", "\"q\"", ""}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        OublieJournal();
        // Starts at true so that the check after the launch proves the call wrote false.
        bool absent = true;
        c.lance(absent);
        EXPECT_FALSE(absent);
        EXPECT_EQ(ArgumentsLances(), c.attendus);
        // Waits for this assistant to finish before the next round empties the journal; a late
        // line from it would otherwise land among the next case's events. The result is not
        // checked.
        AttendsEvenement(QStringLiteral("fin"));
    }
}

TEST_F(Cueillor, AssistantAbsent)
{
    struct Cas {
        char const *nom;
        std::function<void()> prepare;
    };
    // The order matters: the first case relies on DossierV6 never having been written, and the
    // later ones replace the value left by the case before.
    Cas const cas[] = {
        {"aucunDossier", [] {}},
        {"dossierSansProgramme",
         [this] {
             QDir().mkpath(Chemin("vide"));
             Ecris(false, QStringLiteral("Cueillor"), QStringLiteral("DossierV6"), Chemin("vide/"));
         }},
        {"dossierRelatif",
         [this] {
             // A program really is copied under the test's folder, so it is the relative form of
             // the stored path that has to make the assistant absent.
             CopieComposant(Chemin("rel/Cueillor"));
             Ecris(false, QStringLiteral("Cueillor"), QStringLiteral("DossierV6"), QStringLiteral("rel/"));
         }},
        {"valeurEntiere",
         [] { Ecris(false, QStringLiteral("Cueillor"), QStringLiteral("DossierV6"), QVariant(12)); }},
        {"programmeEstUnDossier",
         [this] {
             // The name exists but as a folder, so a bare existence test would not be enough to
             // pass this case.
             QDir().mkpath(Chemin("d/Cueillor"));
             Ecris(false, QStringLiteral("Cueillor"), QStringLiteral("DossierV6"), Chemin("d"));
         }},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        c.prepare();
        bool absent = false;
        C::LancerCueillor(absent, UniChaine());
        EXPECT_TRUE(absent);
        absent = false;
        C::LancerAssistantEnModeAviseur(absent, UniChaine());
        EXPECT_TRUE(absent);
        // Neither this call nor the next reports absence; the empty journal at the end of the test
        // is what checks them.
        C::VerifieMajQuorvelDisponibleDiscret(UniChaine());
        C::LanceAssistantAvecArguments({QStringLiteral("/x")});
        absent = false;
        EXPECT_EQ(C::ExecuteCueillorPourInfos({}, absent), 0);
        EXPECT_TRUE(absent);
        // No date and no MAJAuto are stored, so the check is due and the false comes from the
        // missing assistant.
        EXPECT_FALSE(C::VerifieMajDisponibleSansAffichage(UniChaine()));
    }
    // Nothing of the test's ran.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // A start that must not happen cannot be waited for, hence the pause above, which gives a
    // stray process time to write its line.
    EXPECT_TRUE(Journal().empty());
}

TEST_F(Cueillor, ExecutionPourInformations)
{
    struct Cas {
        char const *nom;
        int code;
        bool disponible;
    };
    // 31 and 1 show that the answer needs exactly 30, not any non-zero code or one at least that
    // high.
    Cas const cas[] = {{"trente", 30, true}, {"zero", 0, false}, {"trenteEtUn", 31, false}, {"un", 1, false}};
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Installe(c.code);
        OublieJournal();
        // With nothing stored the check is due, so the assistant is really run. It stays due in
        // the next rounds because this call leaves the date alone.
        EXPECT_EQ(C::VerifieMajDisponibleSansAffichage(UniChaine()), c.disponible);
        EXPECT_EQ(ArgumentsLances(), (QStringList{"/BrenmarInfos", "/ProduitAppelant", "Quorvel12"}));
        OublieJournal();
        bool absent = true;
        // Here the exit code comes back as it is, 31 as 31, and the information argument is put in
        // front of those the caller supplies.
        EXPECT_EQ(C::ExecuteCueillorPourInfos(C::DonneArgumentsProduit(UniChaine(u"Autre")), absent), c.code);
        EXPECT_FALSE(absent);
        EXPECT_EQ(ArgumentsLances(), (QStringList{"/BrenmarInfos", "/ProduitAppelant", "Autre"}));
    }
    // The run does not record the date.
    EXPECT_FALSE(LisCueillor(QStringLiteral("DerniereVerification")).isValid());
    // Not due: the assistant is not asked.
    EcrisCueillor(QStringLiteral("MAJAuto"), 0);
    // Must follow the last run of the loop, whose start would otherwise make the journal non-empty
    // below.
    OublieJournal();
    EXPECT_FALSE(C::VerifieMajDisponibleSansAffichage(UniChaine()));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(Journal().empty());
}

// Fault mended: the run was waited for with no time limit, so an assistant
// that never answered held the update check for ever.
TEST_F(Cueillor, UneExecutionSansFinEstArreteeALaLimite)
{
    // The script would live ten minutes and then exit with 30, the code that means an update; a
    // false answer can therefore only come from the limit.
    Installe(30, 600000);
    EXPECT_EQ(C::DonneDelaiInformationsMs(), C::kDelaiInformationsParDefautMs);
    C::MetsDelaiInformationsMs(1500);
    EXPECT_EQ(C::DonneDelaiInformationsMs(), 1500);
    auto const debut = std::chrono::steady_clock::now();
    EXPECT_FALSE(C::VerifieMajDisponibleSansAffichage(UniChaine()));
    auto const duree = std::chrono::steady_clock::now() - debut;
    // The lower bound leaves 100 ms of slack under the 1500 ms limit, and the upper one is wide
    // enough for a slow machine yet far below the script's ten minutes.
    EXPECT_GE(duree, std::chrono::milliseconds(1400));
    EXPECT_LT(duree, std::chrono::seconds(20));
    // Without this the loop over the pids would pass on an empty list.
    ASSERT_FALSE(PidsDuJournal().empty());
    for (int64_t pid : PidsDuJournal())
        EXPECT_TRUE(AttendsFin(pid, 5000)) << pid;
    // No end event was logged, so the process was stopped and did not reach its own end.
    EXPECT_TRUE(Evenements(QStringLiteral("fin")).empty());
    // A negative delay is not kept: it brings the default back.
    C::MetsDelaiInformationsMs(-5);
    EXPECT_EQ(C::DonneDelaiInformationsMs(), C::kDelaiInformationsParDefautMs);
}

// One row of the due table. An invalid QVariant leaves the value out of the store, which is a
// different case from a stored 0 or an empty text.
struct CasEcheance {
    char const *nom;
    QVariant majAuto;  // invalid: absent
    QVariant derniere; // invalid: absent; an int: that many days from today
    QVariant delta;
    bool due;
};

// Days relative to today, written as the date text.
QVariant IlYA(int jours)
{
    // A negative count gives a future date: on 2024-06-10, IlYA(-5) is 2024-06-15.
    return QVariant(QDate::currentDate().addDays(-jours).toString(QStringLiteral("yyyy-MM-dd")));
}

TEST_F(Cueillor, EcheanceDeLaVerification)
{
    // MAJAuto is decisive first: 0, "0" or "false" means not due, even 400 days on with a Delta of
    // 1, while unknown text leaves checking on. Next, a missing, unreadable or future date is due;
    // 20240101 stored as an integer counts as unreadable. Otherwise the days elapsed must reach
    // Delta, so 3 days with 3 is due and 2 is not. A missing, negative or unreadable Delta acts as
    // 10. 4000000000, too large for a signed 32-bit integer, still holds as a threshold: 3000 days
    // is not due.
    CasEcheance const cas[] = {
        {"dixJoursSansDelta", {}, IlYA(10), {}, true},
        {"neufJoursSansDelta", {}, IlYA(9), {}, false},
        {"aujourdhui", {}, IlYA(0), {}, false},
        {"dateAbsente", {}, {}, {}, true},
        {"pasUneDate", {}, QVariant(QStringLiteral("hier")), {}, true},
        {"autreFormat", {}, QVariant(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))), {}, true},
        {"dateImpossible", {}, QVariant(QStringLiteral("2024-02-30")), {}, true},
        {"dateEntiere", {}, QVariant(20240101), {}, true},
        {"dansLeFutur", {}, IlYA(-5), {}, true},
        {"tresLoinDansLePasse", {}, QVariant(QStringLiteral("0001-01-01")), {}, true},
        {"majAutoZero", QVariant(0), {}, {}, false},
        {"majAutoZeroDateAncienne", QVariant(0), IlYA(400), QVariant(1), false},
        {"majAutoTexteFalse", QVariant(QStringLiteral("false")), {}, {}, false},
        {"majAutoTexteZero", QVariant(QStringLiteral("0")), {}, {}, false},
        {"majAutoUn", QVariant(1), IlYA(10), {}, true},
        {"majAutoTexteInconnu", QVariant(QStringLiteral("peut-être")), {}, {}, true},
        {"deltaTrois", {}, IlYA(3), QVariant(3), true},
        {"deltaTroisDeuxJours", {}, IlYA(2), QVariant(3), false},
        {"deltaZero", {}, IlYA(0), QVariant(0), true},
        {"deltaTexte", {}, IlYA(4), QVariant(QStringLiteral("5")), false},
        {"deltaTexteAtteint", {}, IlYA(5), QVariant(QStringLiteral("5")), true},
        {"deltaIllisible", {}, IlYA(9), QVariant(QStringLiteral("Delta")), false},
        {"deltaIllisibleDixJours", {}, IlYA(10), QVariant(QStringLiteral("Delta")), true},
        {"deltaNegatif", {}, IlYA(9), QVariant(-5), false},
        {"deltaNegatifDixJours", {}, IlYA(10), QVariant(-5), true},
        {"deltaImmense", {}, IlYA(3000), QVariant(QStringLiteral("4000000000")), false},
        {"deltaImmenseFutur", {}, IlYA(-1), QVariant(QStringLiteral("4000000000")), true},
        {"deltaAuDelaDe32Bits", {}, IlYA(10), QVariant(QStringLiteral("1099511627776")), true},
    };
    for (CasEcheance const &c : cas) {
        SCOPED_TRACE(c.nom);
        PrefsGeneralesQt cle(EnvironnementConnexion::DonneCleMaker(true) + UniChaine(u"/Cueillor"), eModeDirect,
                             eAccesLectureEcriture);
        // The rows share one store, so the values of the previous row are removed first; a
        // leftover MAJAuto of 0 would turn later rows to not due.
        for (char16_t const *nom : {u"MAJAuto", u"DerniereVerification", u"Delta"})
            cle.Detruit(UniChaine(nom));
        if (c.majAuto.isValid())
            EcrisCueillor(QStringLiteral("MAJAuto"), c.majAuto);
        if (c.derniere.isValid())
            EcrisCueillor(QStringLiteral("DerniereVerification"), c.derniere);
        if (c.delta.isValid())
            EcrisCueillor(QStringLiteral("Delta"), c.delta);
        EXPECT_EQ(C::VerificationMajEstDue(), c.due);
    }
}

TEST_F(Cueillor, DateDeDerniereConsultation)
{
    EXPECT_TRUE(C::VerificationMajEstDue());
    C::ActualiserDateDeDerniereConsultation();
    QVariant const date = LisCueillor(QStringLiteral("DerniereVerification"));
    // The type is checked apart from the text because a stored QDate would convert to the same
    // yyyy-MM-dd string.
    EXPECT_EQ(date.typeId(), QMetaType::QString);
    EXPECT_EQ(date.toString(), Jour(0));
    // Today's date gives 0 days elapsed, under the 10 that apply without a Delta.
    EXPECT_FALSE(C::VerificationMajEstDue());
    // Over an older date, and over a value of another type.
    EcrisCueillor(QStringLiteral("DerniereVerification"), QVariant(17));
    // An integer left under the same name must not block the write or impose its type.
    C::ActualiserDateDeDerniereConsultation();
    EXPECT_EQ(LisCueillor(QStringLiteral("DerniereVerification")).toString(), Jour(0));
}

struct CasProxyCueillor {
    char const *nom;
    QVariant proxyMaison; // invalid: absent
    QVariant serveur;
    bool normalise;
};

TEST_F(Cueillor, NormalisationDuProxy)
{
    // The settings are rewritten only when ProxyMaison reads as true and Serveur is present and
    // either empty or -1, as text or as an integer. An absent Serveur is not an empty one, and
    // "oui" does not count as true.
    CasProxyCueillor const cas[] = {
        {"serveurMoinsUn", QVariant(1), QVariant(QStringLiteral("-1")), true},
        {"serveurVide", QVariant(1), QVariant(QString()), true},
        {"serveurEntierMoinsUn", QVariant(1), QVariant(-1), true},
        {"proxyMaisonTexteTrue", QVariant(QStringLiteral("true")), QVariant(QStringLiteral("-1")), true},
        {"serveurNomme", QVariant(1), QVariant(QStringLiteral("proxy.example:3128")), false},
        {"proxyMaisonFaux", QVariant(0), QVariant(QStringLiteral("-1")), false},
        {"proxyMaisonAbsent", {}, QVariant(QString()), false},
        {"proxyMaisonIllisible", QVariant(QStringLiteral("oui")), QVariant(QStringLiteral("-1")), false},
        {"serveurAbsent", QVariant(1), {}, false},
    };
    int n = 0;
    for (CasProxyCueillor const &c : cas) {
        SCOPED_TRACE(c.nom);
        // ProxyActif is cleared too, although no row sets it: a normalised row writes it, and the
        // next unchanged row expects it absent.
        PrefsGeneralesQt cle(EnvironnementConnexion::DonneCleMaker(true) + UniChaine(u"/Cueillor"), eModeDirect,
                             eAccesLectureEcriture);
        for (char16_t const *nom : {u"ProxyMaison", u"ProxyActif", u"Serveur"})
            cle.Detruit(UniChaine(nom));
        if (c.proxyMaison.isValid())
            EcrisCueillor(QStringLiteral("ProxyMaison"), c.proxyMaison);
        if (c.serveur.isValid())
            EcrisCueillor(QStringLiteral("Serveur"), c.serveur);
        // Before every launch but the one with given arguments, installed or
        // not.
        bool absent = false;
        // Rows alternate between two launches, even ones here and odd ones through the discreet
        // call. No assistant is installed yet, so the rewriting cannot depend on finding one.
        if (n++ % 2 == 0)
            C::LancerCueillor(absent, UniChaine());
        else
            C::VerifieMajQuorvelDisponibleDiscret(UniChaine());
        if (c.normalise) {
            QVariant const maison = LisCueillor(QStringLiteral("ProxyMaison"));
            QVariant const actif = LisCueillor(QStringLiteral("ProxyActif"));
            // The type matters as well as the value: the row that stored the text "true" must end
            // with the integer 0.
            EXPECT_EQ(maison.typeId(), QMetaType::Int);
            EXPECT_EQ(maison.toInt(), 0);
            EXPECT_EQ(actif.typeId(), QMetaType::Int);
            EXPECT_EQ(actif.toInt(), 1);
            EXPECT_FALSE(LisCueillor(QStringLiteral("Serveur")).isValid());
        } else {
            // Whole variants are compared, so type and value must both be untouched, and an absent
            // value must still read as invalid.
            EXPECT_EQ(LisCueillor(QStringLiteral("ProxyMaison")), c.proxyMaison);
            EXPECT_FALSE(LisCueillor(QStringLiteral("ProxyActif")).isValid());
            EXPECT_EQ(LisCueillor(QStringLiteral("Serveur")), c.serveur);
        }
    }

    // The product's own assistant key: an empty server value goes, another
    // stays.
    Ecris(true, QStringLiteral("Quorvel/Cueillor"), QStringLiteral("Serveur"), QVariant(QString()));
    // Called directly, with no launch, so only the rewriting itself can have removed the value.
    C::NormaliseReglagesProxyCueillor();
    EXPECT_FALSE(Lis(true, QStringLiteral("Quorvel/Cueillor"), QStringLiteral("Serveur")).isValid());
    Ecris(true, QStringLiteral("Quorvel/Cueillor"), QStringLiteral("Serveur"), QVariant(QStringLiteral("s")));
    C::NormaliseReglagesProxyCueillor();
    EXPECT_EQ(Lis(true, QStringLiteral("Quorvel/Cueillor"), QStringLiteral("Serveur")).toString(),
              QStringLiteral("s"));

    // The information run normalises too; the launch with given arguments
    // does not.
    Installe(0);
    EcrisCueillor(QStringLiteral("ProxyMaison"), 1);
    EcrisCueillor(QStringLiteral("Serveur"), QStringLiteral("-1"));
    // This launch has to come before the information run: both use the same stored pair, and the
    // run would already have rewritten it.
    C::LanceAssistantAvecArguments({QStringLiteral("/x")});
    EXPECT_EQ(LisCueillor(QStringLiteral("Serveur")).toString(), QStringLiteral("-1"));
    bool absent = true;
    // The exit code is ignored; the flag and the changed settings are what this step checks.
    C::ExecuteCueillorPourInfos({}, absent);
    EXPECT_FALSE(absent);
    EXPECT_FALSE(LisCueillor(QStringLiteral("Serveur")).isValid());
    EXPECT_EQ(LisCueillor(QStringLiteral("ProxyActif")).toInt(), 1);
}

} // namespace
