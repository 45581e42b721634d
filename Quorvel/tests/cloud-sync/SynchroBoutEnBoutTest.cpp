// Two computers kept in step through one cloud: two processes of the device
// program, each with its own home, secret store and installation, signed in
// to the same fake account with the test kind of notes on; the fake cloud and
// account service run here. Then a device quitting while its pull is held
// forever.

#include <map>
#include <optional>

#include <QDirIterator>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "Quorvel/tests/cloud-sync/EssaiNuage.h"
#include "Quorvel/tests/soutien/ProcessusAppareil.h"

#ifdef QUORVEL_APPAREIL_NUVARIS

namespace {

using essai_nuage::EssaiNuage;

// One device process, killed at the end of its test.
class Appareil : public soutien_quorvel::ProcessusAppareil {
public:
    Appareil(QString racine, QProcessEnvironment env)
        : ProcessusAppareil(QStringLiteral(QUORVEL_APPAREIL_NUVARIS), std::move(racine), std::move(env))
    {
    }
    ~Appareil() { Tue(); }
    void Ecris(QString const &nom, QString const &contenu)
    {
        Envoie({{QStringLiteral("cmd"), QStringLiteral("ecris")},
                {QStringLiteral("nom"), nom},
                {QStringLiteral("contenu"), contenu}});
    }
    void Supprime(QString const &nom)
    {
        Envoie({{QStringLiteral("cmd"), QStringLiteral("supprime")}, {QStringLiteral("nom"), nom}});
    }
    // The notes as the device holds them now.
    QJsonObject Notes()
    {
        return Demande({{QStringLiteral("cmd"), QStringLiteral("liste")}}, QStringLiteral("liste"), 20000)
            .value(QStringLiteral("notes"))
            .toObject();
    }
    // Waits until the device holds that content under the name (a null
    // content: until it holds no such note).
    bool AttendsNote(QString const &nom, QString const &contenu)
    {
        return QTest::qWaitFor(
            [&] {
                QJsonObject const notes = Notes();
                return contenu.isNull() ? !notes.contains(nom) : notes.value(nom).toString() == contenu;
            },
            60000);
    }
    // Where the device's documents lie, for the failure messages.
    std::string Chemins()
    {
        QJsonObject const r =
            Demande({{QStringLiteral("cmd"), QStringLiteral("chemins")}}, QStringLiteral("chemins"), 20000);
        return r.isEmpty() ? "?" : QJsonDocument(r).toJson(QJsonDocument::Compact).toStdString();
    }
    // The words of the device's personal dictionaries, sorted.
    QStringList Mots() { return Liste(QStringLiteral("mots"), QStringLiteral("mots")); }
    bool AttendsMot(QString const &mot, bool present)
    {
        return QTest::qWaitFor([&] { return Mots().contains(mot) == present; }, 40000);
    }
    // The triggers of the device's rule lists, sorted.
    QStringList Regles() { return Liste(QStringLiteral("regles"), QStringLiteral("regles")); }
    bool AttendsRegle(QString const &declencheur)
    {
        return QTest::qWaitFor([&] { return Regles().contains(declencheur); }, 40000);
    }
    // The client suspended (answered once its thread waits) or resumed.
    bool Suspends(bool oui)
    {
        QString const evt = oui ? QStringLiteral("pause") : QStringLiteral("reprends");
        return !Demande({{QStringLiteral("cmd"), evt}}, evt, 30000).isEmpty();
    }
    // The text of the first file of that name under the device's root.
    QString Fichier(QString const &nom) const
    {
        QDirIterator i(Racine(), {nom}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        if (!i.hasNext())
            return {};
        QFile f(i.next());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // The device's answer to a command that reports "ok".
    bool CommandeMot(QString const &cmd, QString const &mot)
    {
        return CommandeOk({{QStringLiteral("cmd"), cmd}, {QStringLiteral("mot"), mot}});
    }
    bool CommandeOk(QJsonObject const &commande)
    {
        return Demande(commande, QStringLiteral("mot"), 20000).value(QStringLiteral("ok")).toBool();
    }
    // Whether the device's French check raises the word in the sentence;
    // nothing when it did not answer.
    std::optional<bool> Signale(QString const &phrase, QString const &mot)
    {
        QJsonObject const r = Demande({{QStringLiteral("cmd"), QStringLiteral("verifie")},
                                       {QStringLiteral("phrase"), phrase},
                                       {QStringLiteral("mot"), mot}},
                                      QStringLiteral("verifie"), 90000);
        if (r.isEmpty())
            return std::nullopt;
        return r.value(QStringLiteral("signale")).toBool();
    }
    // The hidden alerts: the words of the sentence's detection on the word
    // silenced (given back), as "Taire" does; the silenced words.
    bool Tais(QString const &phrase, QString const &mot, bool taire)
    {
        return Demande({{QStringLiteral("cmd"), taire ? QStringLiteral("taire") : QStringLiteral("rends")},
                        {QStringLiteral("phrase"), phrase},
                        {QStringLiteral("mot"), mot}},
                       QStringLiteral("tu"), 90000)
            .value(QStringLiteral("ok"))
            .toBool();
    }
    QStringList MotsTus() { return Liste(QStringLiteral("mots_tus"), QStringLiteral("mots")); }
    bool AttendsMotTu(QString const &mot, bool present)
    {
        return QTest::qWaitFor([&] { return MotsTus().contains(mot) == present; }, 60000);
    }
    // The device's favourites: the default dictionaries list's headwords,
    // the file's path and whether the kind is on.
    QJsonObject Favoris()
    {
        return Demande({{QStringLiteral("cmd"), QStringLiteral("favoris")}}, QStringLiteral("favoris"), 20000);
    }
    QStringList Vedettes()
    {
        QStringList vedettes;
        for (QJsonValue const &v : Favoris().value(QStringLiteral("favoris")).toArray())
            vedettes.append(v.toString());
        return vedettes;
    }
    bool AttendsFavoris(QStringList attendus)
    {
        attendus.sort();
        return QTest::qWaitFor([&] { return Vedettes() == attendus; }, 60000);
    }
    bool AjouteFavori(QString const &mot)
    {
        return Demande({{QStringLiteral("cmd"), QStringLiteral("ajoute_favori")}, {QStringLiteral("mot"), mot}},
                       QStringLiteral("favori"), 20000)
            .value(QStringLiteral("ok"))
            .toBool();
    }
    bool SynchroFavoris(bool actif)
    {
        return !Demande({{QStringLiteral("cmd"), QStringLiteral("favoris_synchro")}, {QStringLiteral("actif"), actif}},
                        QStringLiteral("favoris_synchro"), 20000)
                    .isEmpty();
    }
    int Alertes(QString const &message) const
    {
        int n = 0;
        for (QJsonObject const &o : Evenements())
            if (o.value(QStringLiteral("evt")).toString() == QStringLiteral("alerte") &&
                o.value(QStringLiteral("message")).toString() == message)
                ++n;
        return n;
    }
    QString Metadonnees() const { return Fichier(QStringLiteral(".metadonnees_synchro")); }

private:
    // The strings of the answer's member, or a marker when none came.
    QStringList Liste(QString const &evt, QString const &membre)
    {
        QJsonObject const r = Demande({{QStringLiteral("cmd"), evt}}, evt, 20000);
        if (r.isEmpty())
            return {QStringLiteral("<no answer>")};
        QStringList valeurs;
        for (QJsonValue const &v : r.value(membre).toArray())
            valeurs.append(v.toString());
        return valeurs;
    }
};

// The live cloud copies of a kind, their identifiers sorted.
QStringList CopiesVivantes(soutien_quorvel::ServiceNuvarisFactice const &nuage, int type)
{
    QStringList guids;
    for (soutien_quorvel::DocumentNuvarisFactice const &d : nuage.Documents(QStringLiteral("anne")))
        if (d.type == type && !d.supprime)
            guids.append(d.guid);
    guids.sort();
    return guids;
}

class SynchroBoutEnBout : public EssaiNuage {
protected:
    void SetUp() override
    {
        EssaiNuage::SetUp();
        QFile pem(dossier.path() + QStringLiteral("/autorite.pem"));
        ASSERT_TRUE(pem.open(QIODevice::WriteOnly));
        pem.write(serveurs_test::Autorite().autorite.toPem());
    }
    QProcessEnvironment Environnement(QString const &nom)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QUORVEL_ESSAI_AUTORITE"), dossier.path() + QStringLiteral("/autorite.pem"));
        env.insert(QStringLiteral("QUORVEL_ESSAI_SERVEUR"),
                   QStringLiteral(R"({"SiteWebCompteBrenmar":"%1","ServiceNuvaris":"%2","DelaiSynchroNuvaris":1})")
                       .arg(compte.Url(), nuage.Url()));
        jetons[nom] = etat->NouveauJetonCompte(QStringLiteral("anne"));
        env.insert(QStringLiteral("QUORVEL_ESSAI_JETON"), jetons[nom]);
        return env;
    }
    std::unique_ptr<Appareil> Nouveau(QString const &nom, bool avecDicos = false, bool avecFavoris = false)
    {
        QProcessEnvironment env = Environnement(nom);
        if (avecDicos)
            env.insert(QStringLiteral("QUORVEL_ESSAI_DICOS"), QStringLiteral("1"));
        if (avecFavoris)
            env.insert(QStringLiteral("QUORVEL_ESSAI_FAVORIS"), QStringLiteral("1"));
        return std::make_unique<Appareil>(dossier.path() + QLatin1Char('/') + nom, env);
    }
    int Requetes(QByteArray const &chemin) const { return static_cast<int>(Chemins().count(chemin)); }

    QTemporaryDir dossier;
    std::map<QString, QString> jetons;
};

TEST_F(SynchroBoutEnBout, DeuxOrdinateurs)
{
    std::unique_ptr<Appareil> a = Nouveau(QStringLiteral("A"));
    std::unique_ptr<Appareil> b = Nouveau(QStringLiteral("B"));
    ASSERT_TRUE(a->Pret());
    ASSERT_TRUE(b->Pret());

    // 1. Created on A: on B with A's content; both records know it.
    a->Ecris(QStringLiteral("courses"), QStringLiteral("pain\nlait\n"));
    ASSERT_TRUE(b->AttendsNote(QStringLiteral("courses"), QStringLiteral("pain\nlait\n")));
    auto const documents = nuage.Documents(QStringLiteral("anne"));
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_TRUE(a->Metadonnees().contains(documents[0].guid));
    EXPECT_TRUE(QTest::qWaitFor([&] { return b->Metadonnees().contains(documents[0].guid); }, 20000));

    // 3. Deleted on A: gone from B.
    a->Supprime(QStringLiteral("courses"));
    ASSERT_TRUE(b->AttendsNote(QStringLiteral("courses"), QString()));

    // 5. The cloud drops every session: the next cycles sign in again.
    nuage.ExpireSessions();
    a->Ecris(QStringLiteral("après"), QStringLiteral("un\n"));
    ASSERT_TRUE(b->AttendsNote(QStringLiteral("après"), QStringLiteral("un\n")));

    // 4. A's push is held and A killed before the answer: restarted on the
    // same folders, A sends the change again.
    serveurs_test::Reponse jamais;
    jamais.jamais = true;
    nuage.ScripteUneFois("/nimbal/documents/push", jamais);
    int const pushs = Requetes("/nimbal/documents/push");
    a->Ecris(QStringLiteral("après"), QStringLiteral("un\ndeux\n"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Requetes("/nimbal/documents/push") > pushs; }, 60000));
    a->Tue();
    a->Lance();
    ASSERT_TRUE(a->Pret());
    ASSERT_TRUE(b->AttendsNote(QStringLiteral("après"), QStringLiteral("un\ndeux\n")));

    // 6. A's account token expires: renewed once, and on.
    etat->ExpireJeton(jetons[QStringLiteral("A")]);
    nuage.ExpireSessions();
    a->Ecris(QStringLiteral("renouvelé"), QStringLiteral("oui\n"));
    ASSERT_TRUE(b->AttendsNote(QStringLiteral("renouvelé"), QStringLiteral("oui\n")));

    // No warning reached the user on either computer so far.
    EXPECT_EQ(a->Compte(QStringLiteral("alerte")), 0);
    EXPECT_EQ(b->Compte(QStringLiteral("alerte")), 0);

    // 7. B's account is revoked (service code 120): B warns once, writes
    // FSC-204 and stops; A goes on.
    etat->RevoqueJeton(jetons[QStringLiteral("B")]);
    nuage.ExpireSessions();
    ASSERT_TRUE(b->Attends([&] { return b->Compte(QStringLiteral("journal"), QStringLiteral("FSC-204")) > 0; }));
    ASSERT_TRUE(b->Attends([&] { return b->Compte(QStringLiteral("alerte")) > 0; }));
    QJsonObject alerte;
    for (QJsonObject const &o : b->Evenements())
        if (o.value(QStringLiteral("evt")).toString() == QStringLiteral("alerte"))
            alerte = o;
    EXPECT_EQ(alerte.value(QStringLiteral("message")).toString(), QStringLiteral("La synchronisation a été désactivée."));
    EXPECT_TRUE(alerte.value(QStringLiteral("explication")).toString().endsWith(QStringLiteral("\u00a0: 120")))
        << alerte.value(QStringLiteral("explication")).toString().toStdString();
    EXPECT_TRUE(b->Attends([&] { return b->Compte(QStringLiteral("journal"), QStringLiteral("ESC-180")) > 0; }));
    a->Ecris(QStringLiteral("encore"), QStringLiteral("A continue\n"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            for (auto const &d : nuage.Documents(QStringLiteral("anne")))
                if (d.nom == QStringLiteral("encore"))
                    return true;
            return false;
        },
        60000));
    EXPECT_EQ(a->Compte(QStringLiteral("alerte")), 0);
    EXPECT_EQ(b->Compte(QStringLiteral("alerte")), 1);
}

TEST_F(SynchroBoutEnBout, DictionnairesDeuxOrdinateurs)
{
    std::unique_ptr<Appareil> a = Nouveau(QStringLiteral("A"), true);
    std::unique_ptr<Appareil> b = Nouveau(QStringLiteral("B"), true);
    ASSERT_TRUE(a->Pret());
    ASSERT_TRUE(b->Pret());
    QString const phrase = QStringLiteral("Le quorvelisme est une idée nouvelle.");
    QString const mot = QStringLiteral("quorvelisme");
    EXPECT_EQ(b->Signale(phrase, mot), std::optional<bool>(true));

    // Added on A: after the passes, B's French check knows it.
    ASSERT_TRUE(a->CommandeMot(QStringLiteral("ajoute_mot"), mot));
    auto documentsDuCompte = [&] {
        std::string texte;
        for (auto const &d : nuage.Documents(QStringLiteral("anne")))
            texte += (d.nom + QStringLiteral(" type ") + QString::number(d.type) + QStringLiteral(" v") +
                      QString::number(d.version) + QStringLiteral(" ") + QString::number(d.donnees.size()) +
                      (d.supprime ? QStringLiteral(" supprimé") : QString()) + QStringLiteral("; "))
                         .toStdString();
        return texte;
    };
    ASSERT_TRUE(b->AttendsMot(mot, true)) << b->Mots().join(QLatin1Char(',')).toStdString() << " / "
                                          << documentsDuCompte() << " / " << a->Chemins() << " / " << b->Chemins();
    EXPECT_EQ(b->Signale(phrase, mot), std::optional<bool>(false));
    bool dictionnaire = false;
    for (auto const &d : nuage.Documents(QStringLiteral("anne")))
        dictionnaire = dictionnaire || d.type == 2;
    EXPECT_TRUE(dictionnaire);

    // Deleted on B: the next passes bring the deletion back to A.
    ASSERT_TRUE(b->CommandeMot(QStringLiteral("supprime_mot"), mot));
    ASSERT_TRUE(a->AttendsMot(mot, false)) << a->Mots().join(QLatin1Char(',')).toStdString() << " / "
                                           << documentsDuCompte();
    EXPECT_EQ(a->Signale(phrase, mot), std::optional<bool>(true));

    // Added on both sides while A's pushes are refused: merged, none lost.
    serveurs_test::Reponse refus;
    refus.statut = 503;
    for (int i = 0; i < 3; ++i)
        nuage.ScripteUneFois("/nimbal/documents/push", refus);
    ASSERT_TRUE(a->CommandeMot(QStringLiteral("ajoute_mot"), QStringLiteral("nuvarisme")));
    ASSERT_TRUE(b->CommandeMot(QStringLiteral("ajoute_mot"), QStringLiteral("brenmarisme")));
    ASSERT_TRUE(a->AttendsMot(QStringLiteral("brenmarisme"), true)) << a->Mots().join(QLatin1Char(',')).toStdString();
    ASSERT_TRUE(b->AttendsMot(QStringLiteral("nuvarisme"), true)) << b->Mots().join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(a->Mots().contains(QStringLiteral("nuvarisme")));
    EXPECT_TRUE(b->Mots().contains(QStringLiteral("brenmarisme")));

    // A rule list changed on both sides while pushes are refused: the
    // engine's three-way merge keeps both rules; the sending's dates are
    // kept beside the documents.
    for (int i = 0; i < 3; ++i)
        nuage.ScripteUneFois("/nimbal/documents/push", refus);
    ASSERT_TRUE(a->CommandeMot(QStringLiteral("ajoute_regle"), QStringLiteral("dessous")));
    ASSERT_TRUE(b->CommandeMot(QStringLiteral("ajoute_regle"), QStringLiteral("dessus")));
    ASSERT_TRUE(a->AttendsRegle(QStringLiteral("dessus"))) << a->Regles().join(u',').toStdString();
    ASSERT_TRUE(b->AttendsRegle(QStringLiteral("dessous"))) << b->Regles().join(u',').toStdString();
    EXPECT_TRUE(a->Regles().contains(QStringLiteral("dessous")));
    EXPECT_TRUE(b->Regles().contains(QStringLiteral("dessus")));
    QString const informations = a->Fichier(QStringLiteral(".informations_documents"));
    EXPECT_TRUE(informations.contains(QStringLiteral("\"datePublicationInitiale\"")) &&
                informations.contains(QStringLiteral("\"datePublication\"")))
        << informations.toStdString();

    // A deletes a dictionary while B, since A's last pass, has changed it:
    // the newer version wins and A gets it back with B's word.
    auto versionDe = [&](QString const &guid) {
        for (auto const &d : nuage.Documents(QStringLiteral("anne")))
            if (d.guid == guid)
                return d.supprime ? -d.version : d.version;
        return 0;
    };
    ASSERT_TRUE(a->Suspends(true));
    std::map<QString, int> avant;
    for (auto const &d : nuage.Documents(QStringLiteral("anne")))
        if (d.type == 2)
            avant[d.guid] = d.version;
    // Each computer made a default dictionary of its own: the one both hold
    // is named by a word in it.
    ASSERT_TRUE(b->CommandeOk({{QStringLiteral("cmd"), QStringLiteral("ajoute_mot")},
                               {QStringLiteral("mot"), QStringLiteral("tardif")},
                               {QStringLiteral("avec"), QStringLiteral("nuvarisme")}}));
    QString change;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (auto const &[guid, version] : avant)
                if (versionDe(guid) > version)
                    change = guid;
            return !change.isEmpty();
        },
        40000))
        << documentsDuCompte();
    int const versionB = versionDe(change);
    ASSERT_TRUE(a->CommandeOk(
        {{QStringLiteral("cmd"), QStringLiteral("supprime_dico")}, {QStringLiteral("mot"), QStringLiteral("nuvarisme")}}));
    EXPECT_FALSE(a->Mots().contains(QStringLiteral("nuvarisme")));
    ASSERT_TRUE(a->Suspends(false));
    ASSERT_TRUE(a->AttendsMot(QStringLiteral("tardif"), true)) << a->Mots().join(u',').toStdString() << " / "
                                                               << documentsDuCompte() << " / " << a->Chemins();
    EXPECT_TRUE(a->Mots().contains(QStringLiteral("nuvarisme")));
    EXPECT_GE(versionDe(change), versionB) << documentsDuCompte();
    EXPECT_TRUE(b->Mots().contains(QStringLiteral("tardif")));

    // Dictionaries the service names "../x" and "a/b": no file anywhere, the
    // refusal traced on each computer.
    QString contenu;
    for (auto const &d : nuage.Documents(QStringLiteral("anne")))
        if (d.guid == change)
            contenu = d.donnees;
    for (QString const &nom : {QStringLiteral("../x"), QStringLiteral("a/b")})
        nuage.AjouteDocument(QStringLiteral("anne"), nom, 2, contenu);
    auto refuse = [](Appareil &appareil, QString const &nom) {
        return appareil.Attends([&] {
            for (QJsonObject const &o : appareil.Evenements())
                if (o.value(QStringLiteral("evt")).toString() == QStringLiteral("trace") &&
                    o.value(QStringLiteral("ligne")).toString().endsWith(nom))
                    return true;
            return false;
        });
    };
    for (Appareil *appareil : {a.get(), b.get()})
        for (QString const &nom : {QStringLiteral("../x"), QStringLiteral("a/b")})
            EXPECT_TRUE(refuse(*appareil, nom)) << appareil->Racine().toStdString() << " " << nom.toStdString();
    QDirIterator tout(dossier.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                      QDirIterator::Subdirectories);
    while (tout.hasNext()) {
        QFileInfo const f(tout.next());
        EXPECT_FALSE(f.fileName() == QStringLiteral("x.atq") || f.fileName() == QStringLiteral("b.atq") ||
                     f.fileName() == QStringLiteral("a"))
            << f.filePath().toStdString();
    }
    EXPECT_EQ(a->Compte(QStringLiteral("alerte")), 0);
    EXPECT_EQ(b->Compte(QStringLiteral("alerte")), 0);
}

// The favourites' rows run on the same two computers.
class FavorisBoutEnBout : public SynchroBoutEnBout {};

TEST_F(FavorisBoutEnBout, LesFavorisSuiventLeCompte)
{
    std::unique_ptr<Appareil> a = Nouveau(QStringLiteral("A"), false, true);
    std::unique_ptr<Appareil> b = Nouveau(QStringLiteral("B"), false, true);
    ASSERT_TRUE(a->Pret());
    ASSERT_TRUE(b->Pret());
    auto dansLeNuage = [](QJsonObject const &favoris) {
        return favoris.value(QStringLiteral("actif")).toBool() &&
               favoris.value(QStringLiteral("chemin")).toString().contains(QStringLiteral("/Nuvaris/"));
    };
    EXPECT_TRUE(dansLeNuage(a->Favoris())) << QJsonDocument(a->Favoris()).toJson().toStdString();

    // Added on A: in B's favourites after the passes.
    ASSERT_TRUE(a->AjouteFavori(QStringLiteral("quorvelisme")));
    ASSERT_TRUE(b->AttendsFavoris({QStringLiteral("quorvelisme")})) << b->Vedettes().join(u',').toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return CopiesVivantes(nuage, 1).size() == 1; }, 60000))
        << CopiesVivantes(nuage, 1).join(u',').toStdString();
    QString const guid = CopiesVivantes(nuage, 1).first();

    // Changed on both sides while A's pushes are refused: merged, nothing
    // removed.
    serveurs_test::Reponse refus;
    refus.statut = 503;
    for (int i = 0; i < 3; ++i)
        nuage.ScripteUneFois("/nimbal/documents/push", refus);
    ASSERT_TRUE(a->AjouteFavori(QStringLiteral("nuvarisme")));
    ASSERT_TRUE(b->AjouteFavori(QStringLiteral("brenmarisme")));
    QStringList const tous{QStringLiteral("brenmarisme"), QStringLiteral("nuvarisme"), QStringLiteral("quorvelisme")};
    ASSERT_TRUE(a->AttendsFavoris(tous)) << a->Vedettes().join(u',').toStdString();
    ASSERT_TRUE(b->AttendsFavoris(tous)) << b->Vedettes().join(u',').toStdString();

    // Turned off on B: "Favoris.afav" back in the personal-files folder, the
    // favourites as they were; on again, back in the cloud folder.
    ASSERT_TRUE(b->SynchroFavoris(false));
    QJsonObject const horsNuage = b->Favoris();
    EXPECT_FALSE(horsNuage.value(QStringLiteral("actif")).toBool());
    EXPECT_FALSE(horsNuage.value(QStringLiteral("chemin")).toString().contains(QStringLiteral("/Nuvaris/")))
        << horsNuage.value(QStringLiteral("chemin")).toString().toStdString();
    EXPECT_TRUE(QFileInfo::exists(horsNuage.value(QStringLiteral("chemin")).toString()));
    EXPECT_EQ(b->Vedettes(), tous);
    ASSERT_TRUE(b->SynchroFavoris(true));
    EXPECT_TRUE(dansLeNuage(b->Favoris()));
    EXPECT_EQ(b->Vedettes(), tous);

    // Favourites of version "2.0" from a newer program: both computers turn
    // the favourites' synchronisation off, the file back home and the
    // favourites kept; each says so once.
    QString const incompatibles = QStringLiteral(
        "Les favoris enregistrés dans votre compte ne peuvent être lus par cette version de Quorvel.");
    ASSERT_TRUE(nuage.ModifieDocument(
        guid, QString::fromLatin1(QByteArray(R"({"version":"2.0","favorisDictionnaires":[],"favorisGuides":[],)"
                                             R"("listesDArticles":[],"listesDeMots":[]})")
                                      .toBase64())));
    for (Appareil *appareil : {a.get(), b.get()}) {
        ASSERT_TRUE(appareil->Attends([&] { return appareil->Alertes(incompatibles) > 0; }))
            << appareil->Racine().toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !appareil->Favoris().value(QStringLiteral("actif")).toBool(); }, 20000));
        QJsonObject const favoris = appareil->Favoris();
        EXPECT_FALSE(favoris.value(QStringLiteral("chemin")).toString().contains(QStringLiteral("/Nuvaris/")));
        EXPECT_EQ(appareil->Vedettes(), tous);
    }
    // The other kinds go on; the report is not made again.
    a->Ecris(QStringLiteral("après"), QStringLiteral("un\n"));
    ASSERT_TRUE(b->AttendsNote(QStringLiteral("après"), QStringLiteral("un\n")));
    EXPECT_EQ(a->Alertes(incompatibles), 1);
    EXPECT_EQ(b->Alertes(incompatibles), 1);
}

// The favourites' two first copies, as the hidden alerts' above: both
// computers end with both favourites and the cloud with one copy.
TEST_F(FavorisBoutEnBout, DeuxCopiesDansLeNuageSeRejoignent)
{
    nuage.CacheAuxPulls(1, true);
    std::unique_ptr<Appareil> a = Nouveau(QStringLiteral("A"), false, true);
    std::unique_ptr<Appareil> b = Nouveau(QStringLiteral("B"), false, true);
    ASSERT_TRUE(a->Pret());
    ASSERT_TRUE(b->Pret());
    ASSERT_TRUE(a->AjouteFavori(QStringLiteral("nuvarisme")));
    ASSERT_TRUE(b->AjouteFavori(QStringLiteral("brenmarisme")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return CopiesVivantes(nuage, 1).size() == 2; }, 60000))
        << CopiesVivantes(nuage, 1).join(u',').toStdString();
    QString const gardee = CopiesVivantes(nuage, 1).first();
    nuage.CacheAuxPulls(1, false);
    QStringList const tous{QStringLiteral("brenmarisme"), QStringLiteral("nuvarisme")};
    ASSERT_TRUE(a->AttendsFavoris(tous)) << a->Vedettes().join(u',').toStdString();
    ASSERT_TRUE(b->AttendsFavoris(tous)) << b->Vedettes().join(u',').toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return CopiesVivantes(nuage, 1) == QStringList{gardee}; }, 60000))
        << CopiesVivantes(nuage, 1).join(u',').toStdString();
    int const pulls = Requetes("/nimbal/documents/pull");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Requetes("/nimbal/documents/pull") > pulls + 6; }, 60000));
    EXPECT_EQ(CopiesVivantes(nuage, 1), QStringList{gardee});
    EXPECT_EQ(a->Vedettes(), tous);
    EXPECT_EQ(b->Vedettes(), tous);
    // A favourite added afterwards reaches the other side through the kept copy.
    ASSERT_TRUE(a->AjouteFavori(QStringLiteral("quorvelisme")));
    EXPECT_TRUE(b->AttendsFavoris({QStringLiteral("brenmarisme"), QStringLiteral("nuvarisme"), QStringLiteral("quorvelisme")}))
        << b->Vedettes().join(u',').toStdString();
}

TEST_F(SynchroBoutEnBout, QuitterSansAttendre)
{
    serveurs_test::Reponse jamais;
    jamais.jamais = true;
    nuage.ScripteUneFois("/nimbal/documents/pull", jamais);
    std::unique_ptr<Appareil> a = Nouveau(QStringLiteral("A"));
    ASSERT_TRUE(a->Pret());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Requetes("/nimbal/documents/pull") > 0; }, 60000));
    a->Envoie({{QStringLiteral("cmd"), QStringLiteral("quitte")}});
    // A watchdog instead of a hang: the held request would wait 60 s.
    bool const fini = a->Attends([&] { return a->Processus().state() == QProcess::NotRunning; }, 20000);
    a->Lis();
    EXPECT_TRUE(fini);
    EXPECT_EQ(a->Compte(QStringLiteral("fin")), 1);
    EXPECT_EQ(a->Compte(QStringLiteral("journal"), QStringLiteral("ESC-180")), 1);
}

// The device run by hand, outside the build's staged installation: the engine
// finds no data, and the device answers that the word is raised (nothing is
// known to be accepted) instead of crashing on the corrector it cannot make.
TEST_F(SynchroBoutEnBout, SansDonneesDuMoteurLAppareilRepondSansPlanter)
{
    QProcessEnvironment env = Environnement(QStringLiteral("A"));
    env.insert(QStringLiteral("QUORVEL_ESSAI_DICOS"), QStringLiteral("1"));
    env.remove(QStringLiteral("QUORVEL_APP_DIR"));
    env.remove(QStringLiteral("QUORVEL_STAGE_DIR"));
    Appareil a(dossier.path() + QStringLiteral("/A"), env);
    ASSERT_TRUE(a.Pret());
    EXPECT_EQ(a.Signale(QStringLiteral("Il a vu un quorvelisme."), QStringLiteral("quorvelisme")), std::optional<bool>(true));
    a.Envoie({{QStringLiteral("cmd"), QStringLiteral("quitte")}});
    ASSERT_TRUE(a.Attends([&] { return a.Processus().state() == QProcess::NotRunning; }, 60000));
    a.Lis();
    EXPECT_EQ(a.Processus().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(a.Compte(QStringLiteral("fin")), 1);
}

// Silenced words follow the user: two computers with the hidden alerts on.
class AlertesMasqueesBoutEnBout : public SynchroBoutEnBout {
protected:
    std::unique_ptr<Appareil> NouveauAvecAlertes(QString const &nom)
    {
        QProcessEnvironment env = Environnement(nom);
        env.insert(QStringLiteral("QUORVEL_ESSAI_ALERTES"), QStringLiteral("1"));
        return std::make_unique<Appareil>(dossier.path() + QLatin1Char('/') + nom, env);
    }
};

TEST_F(AlertesMasqueesBoutEnBout, DeuxOrdinateurs)
{
    QString const phrase = QStringLiteral("Il a vu le le chat dans la cour.");
    std::unique_ptr<Appareil> a = NouveauAvecAlertes(QStringLiteral("A"));
    std::unique_ptr<Appareil> b = NouveauAvecAlertes(QStringLiteral("B"));
    ASSERT_TRUE(a->Pret());
    ASSERT_TRUE(b->Pret());
    ASSERT_EQ(b->Signale(phrase, QStringLiteral("le")), std::optional<bool>(true)) << "the doubled word is not raised";

    // A silences the doubled word; after the cycles B raises nothing on it.
    ASSERT_TRUE(a->Tais(phrase, QStringLiteral("le"), true));
    EXPECT_TRUE(a->MotsTus().contains(QStringLiteral("le")));
    ASSERT_TRUE(b->AttendsMotTu(QStringLiteral("le"), true)) << b->MotsTus().join(u',').toStdString();
    EXPECT_EQ(b->Signale(phrase, QStringLiteral("le")), std::optional<bool>(false));
    // The file lies in the account's cloud folder while the kind is on.
    b->Envoie({{QStringLiteral("cmd"), QStringLiteral("alertes_synchro")}});
    ASSERT_TRUE(b->Attends([&] { return b->Compte(QStringLiteral("alertes_synchro")) > 0; }, 20000));
    QJsonObject const etat = b->Dernier(QStringLiteral("alertes_synchro"));
    EXPECT_TRUE(etat.value(QStringLiteral("actif")).toBool());
    EXPECT_TRUE(etat.value(QStringLiteral("chemin")).toString().contains(QStringLiteral("/Nuvaris/")) &&
                etat.value(QStringLiteral("chemin")).toString().endsWith(QStringLiteral("/Alertes masquees.amq")))
        << etat.value(QStringLiteral("chemin")).toString().toStdString();

    // B gives it back; after the cycles A flags it again.
    ASSERT_TRUE(b->Tais(phrase, QStringLiteral("le"), false));
    ASSERT_TRUE(a->AttendsMotTu(QStringLiteral("le"), false)) << a->MotsTus().join(u',').toStdString();
    EXPECT_EQ(a->Signale(phrase, QStringLiteral("le")), std::optional<bool>(true));

    // Damaged content: B's file keeps its words, and the kind
    // is switched off with its trace (the file back in the personal-files
    // folder).
    // The copy both computers keep (their first pushes may have made two).
    ASSERT_TRUE(QTest::qWaitFor([&] { return CopiesVivantes(nuage, 16).size() == 1; }, 60000))
        << CopiesVivantes(nuage, 16).join(u',').toStdString();
    QString const guid = CopiesVivantes(nuage, 16).first();
    auto etatAlertes = [](Appareil &appareil) {
        int const avant = appareil.Compte(QStringLiteral("alertes_synchro"));
        appareil.Envoie({{QStringLiteral("cmd"), QStringLiteral("alertes_synchro")}});
        appareil.Attends([&] { return appareil.Compte(QStringLiteral("alertes_synchro")) > avant; }, 20000);
        return appareil.Dernier(QStringLiteral("alertes_synchro"));
    };
    QString const avantChemin = etatAlertes(*b).value(QStringLiteral("chemin")).toString();
    QByteArray avant;
    {
        QFile f(avantChemin);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << avantChemin.toStdString();
        avant = f.readAll();
    }
    ASSERT_TRUE(nuage.ModifieDocument(guid, QString::fromLatin1(QByteArray("pas un profil").toBase64())));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !etatAlertes(*b).value(QStringLiteral("actif")).toBool(); }, 60000));
    QString const chemin = etatAlertes(*b).value(QStringLiteral("chemin")).toString();
    EXPECT_FALSE(chemin.contains(QStringLiteral("/Nuvaris/"))) << chemin.toStdString();
    QFile fichier(chemin);
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly)) << chemin.toStdString();
    EXPECT_EQ(fichier.readAll(), avant);
    EXPECT_TRUE(b->Attends([&] {
        for (QJsonObject const &o : b->Evenements())
            if (o.value(QStringLiteral("evt")).toString() == QStringLiteral("trace") &&
                o.value(QStringLiteral("ligne")).toString().contains(QStringLiteral("Contenu refusé")))
                return true;
        return false;
    }));
}

// Two computers whose first pushes both went up before either had pulled:
// two hidden-alerts documents in the cloud. Once each sees the other's, both
// keep both words, the copy of the smaller identifier stays and the other is
// deleted; the copies do not alternate after, and a word given back stays
// given back.
TEST_F(AlertesMasqueesBoutEnBout, DeuxCopiesDansLeNuageSeRejoignent)
{
    QString const phrase = QStringLiteral("Il a vu le le chat dans la cour.");
    QString const autre = QStringLiteral("Elle a lu la la lettre.");
    nuage.CacheAuxPulls(16, true);
    std::unique_ptr<Appareil> a = NouveauAvecAlertes(QStringLiteral("A"));
    std::unique_ptr<Appareil> b = NouveauAvecAlertes(QStringLiteral("B"));
    ASSERT_TRUE(a->Pret());
    ASSERT_TRUE(b->Pret());
    ASSERT_TRUE(a->Tais(phrase, QStringLiteral("le"), true));
    ASSERT_TRUE(b->Tais(autre, QStringLiteral("la"), true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return CopiesVivantes(nuage, 16).size() == 2; }, 60000))
        << CopiesVivantes(nuage, 16).join(u',').toStdString();
    QString const gardee = CopiesVivantes(nuage, 16).first();
    nuage.CacheAuxPulls(16, false);

    auto lesDeux = [&](Appareil &appareil, bool avecLe) {
        return QTest::qWaitFor(
            [&] {
                QStringList const mots = appareil.MotsTus();
                return mots.contains(QStringLiteral("le")) == avecLe && mots.contains(QStringLiteral("la"));
            },
            60000);
    };
    for (Appareil *appareil : {a.get(), b.get()})
        EXPECT_TRUE(lesDeux(*appareil, true)) << appareil->Racine().toStdString() << ": "
                                              << appareil->MotsTus().join(u',').toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return CopiesVivantes(nuage, 16) == QStringList{gardee}; }, 60000))
        << CopiesVivantes(nuage, 16).join(u',').toStdString();
    // Some passes later, still one copy and both words on both sides.
    int const pulls = Requetes("/nimbal/documents/pull");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Requetes("/nimbal/documents/pull") > pulls + 6; }, 60000));
    EXPECT_EQ(CopiesVivantes(nuage, 16), QStringList{gardee});
    for (Appareil *appareil : {a.get(), b.get()}) {
        QStringList const mots = appareil->MotsTus();
        EXPECT_TRUE(mots.contains(QStringLiteral("le")) && mots.contains(QStringLiteral("la")))
            << appareil->Racine().toStdString() << ": " << mots.join(u',').toStdString();
    }

    // Given back on B: flagged again on A, and it stays given back.
    ASSERT_TRUE(b->Tais(phrase, QStringLiteral("le"), false));
    EXPECT_TRUE(lesDeux(*a, false)) << a->MotsTus().join(u',').toStdString();
    int const ensuite = Requetes("/nimbal/documents/pull");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Requetes("/nimbal/documents/pull") > ensuite + 6; }, 60000));
    for (Appareil *appareil : {a.get(), b.get()}) {
        QStringList const mots = appareil->MotsTus();
        EXPECT_FALSE(mots.contains(QStringLiteral("le"))) << appareil->Racine().toStdString();
        EXPECT_TRUE(mots.contains(QStringLiteral("la"))) << appareil->Racine().toStdString();
    }
    EXPECT_EQ(a->Signale(phrase, QStringLiteral("le")), std::optional<bool>(true));
    EXPECT_EQ(CopiesVivantes(nuage, 16), QStringList{gardee});
}

// Both computers silence a word of their own while the pushes are refused:
// afterwards both keep both. When the refusals hold back both first pushes,
// each computer makes its own hidden-alerts document in the cloud; the two
// must end as one.
TEST_F(AlertesMasqueesBoutEnBout, LesMotsTusDesDeuxCotesPendantDesRefusSontGardes)
{
    QString const phrase = QStringLiteral("Il a vu le le chat dans la cour.");
    std::unique_ptr<Appareil> a = NouveauAvecAlertes(QStringLiteral("A"));
    std::unique_ptr<Appareil> b = NouveauAvecAlertes(QStringLiteral("B"));
    ASSERT_TRUE(a->Pret());
    ASSERT_TRUE(b->Pret());
    // Both silence a word of their own while the pushes are refused:
    // afterwards both keep both.
    QString const autre = QStringLiteral("Elle a lu la la lettre.");
    serveurs_test::Reponse refus;
    refus.statut = 503;
    for (int i = 0; i < 3; ++i)
        nuage.ScripteUneFois("/nimbal/documents/push", refus);
    ASSERT_TRUE(a->Tais(phrase, QStringLiteral("le"), true));
    ASSERT_TRUE(b->Tais(autre, QStringLiteral("la"), true));
    for (Appareil *appareil : {a.get(), b.get()}) {
        EXPECT_TRUE(appareil->AttendsMotTu(QStringLiteral("le"), true) &&
                    appareil->AttendsMotTu(QStringLiteral("la"), true))
            << appareil->MotsTus().join(u',').toStdString();
        EXPECT_EQ(appareil->Signale(phrase, QStringLiteral("le")), std::optional<bool>(false));
        EXPECT_EQ(appareil->Signale(autre, QStringLiteral("la")), std::optional<bool>(false));
    }
    // The cloud holds one hidden-alerts document, whichever pushed first.
    int copies = 0;
    for (soutien_quorvel::DocumentNuvarisFactice const &d : nuage.Documents(QStringLiteral("anne")))
        if (d.type == 16 && !d.supprime)
            ++copies;
    EXPECT_EQ(copies, 1);
}

} // namespace

#endif
