// Two computers sharing their settings sets through one cloud: two processes
// of the device program with the real preferences over the engine on the
// staged modules and the settings-sets kind on, signed in to the same fake
// account; the fake cloud and account service run here. A set created,
// renamed, changed and made current, then deleted on one computer reaches the
// other, whose corrector follows the received current set; a computer started
// with the kind off brings the cloud folder's sets back to its data folder.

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

// One computer: its process and its settings sets.
class Ordinateur : public soutien_quorvel::ProcessusAppareil {
public:
    Ordinateur(QString racine, QProcessEnvironment env)
        : ProcessusAppareil(QStringLiteral(QUORVEL_APPAREIL_NUVARIS), std::move(racine), std::move(env))
    {
    }
    QJsonObject Jeu(QString const &cmd, QJsonObject arguments)
    {
        arguments.insert(QStringLiteral("cmd"), cmd);
        return Demande(arguments, QStringLiteral("jeu"));
    }
    QJsonObject Jeux() { return Demande({{QStringLiteral("cmd"), QStringLiteral("jeux")}}, QStringLiteral("jeux")); }
    // The set of that name as the computer lists it now; empty when none.
    QJsonObject JeuNomme(QString const &nom)
    {
        for (QJsonValue const &v : Jeux().value(QStringLiteral("jeux")).toArray())
            if (v.toObject().value(QStringLiteral("nom")).toString() == nom)
                return v.toObject();
        return {};
    }
    // The set the computer lists as current; empty when none.
    QJsonObject Courant()
    {
        for (QJsonValue const &v : Jeux().value(QStringLiteral("jeux")).toArray())
            if (v.toObject().value(QStringLiteral("courant")).toBool())
                return v.toObject();
        return {};
    }
    bool AttendsJeu(QString const &nom, std::function<bool(QJsonObject const &)> condition, int ms = 90000)
    {
        return QTest::qWaitFor([&] { return condition(JeuNomme(nom)); }, ms);
    }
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
    QStringList Fichiers(QString const &motif) const
    {
        QStringList trouves;
        QDirIterator i(Racine(), {motif}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (i.hasNext())
            trouves.append(i.next());
        return trouves;
    }
    std::string Etat() { return QJsonDocument(Jeux()).toJson(QJsonDocument::Compact).toStdString(); }
};

QJsonObject PrefsDuFichier(QString const &chemin)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object().value(QStringLiteral("prefs")).toObject();
}

// The French spaces rule's switch as the set file holds it.
QJsonValue Espaces(QString const &chemin)
{
    return PrefsDuFichier(chemin).value(QStringLiteral("reglages")).toObject().value(QStringLiteral("fr.typo.espaces"));
}

class JeuxDeReglagesBoutEnBout : public EssaiNuage {
protected:
    void SetUp() override
    {
        EssaiNuage::SetUp();
        QFile pem(dossier.path() + QStringLiteral("/autorite.pem"));
        ASSERT_TRUE(pem.open(QIODevice::WriteOnly));
        pem.write(serveurs_test::Autorite().autorite.toPem());
    }
    std::unique_ptr<Ordinateur> Nouveau(QString const &nom, char const *jeux = "1")
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QUORVEL_ESSAI_AUTORITE"), dossier.path() + QStringLiteral("/autorite.pem"));
        env.insert(QStringLiteral("QUORVEL_ESSAI_SERVEUR"),
                   QStringLiteral(R"({"SiteWebCompteBrenmar":"%1","ServiceNuvaris":"%2","DelaiSynchroNuvaris":1})")
                       .arg(compte.Url(), nuage.Url()));
        env.insert(QStringLiteral("QUORVEL_ESSAI_JETON"), etat->NouveauJetonCompte(QStringLiteral("anne")));
        env.insert(QStringLiteral("QUORVEL_ESSAI_JEUX"), QString::fromLatin1(jeux));
        return std::make_unique<Ordinateur>(dossier.path() + QLatin1Char('/') + nom, env);
    }

    QTemporaryDir dossier;
};

TEST_F(JeuxDeReglagesBoutEnBout, DeuxOrdinateurs)
{
    std::unique_ptr<Ordinateur> a = Nouveau(QStringLiteral("A"));
    std::unique_ptr<Ordinateur> b = Nouveau(QStringLiteral("B"));
    ASSERT_TRUE(a->Pret());
    ASSERT_TRUE(b->Pret());
    // The spaces rule raises the word after a double space, and nothing
    // else of the sentence.
    QString const phrase = QStringLiteral("Il fait  beau aujourd’hui.");
    QString const espaces = QStringLiteral("beau");
    std::optional<bool> const avant = b->Signale(phrase, espaces);
    ASSERT_TRUE(avant.has_value());
    ASSERT_TRUE(*avant) << "the double space raises nothing with the default settings";
    EXPECT_EQ(b->Signale(QStringLiteral("Il fait beau aujourd’hui."), espaces), std::optional<bool>(false));

    // 1. Created on A from its current settings: listed on B, in B's cloud
    // folder, with the same values.
    QJsonObject const cree = a->Jeu(QStringLiteral("cree_jeu"), {{QStringLiteral("nom"), QStringLiteral("Rapports")}});
    ASSERT_TRUE(cree.value(QStringLiteral("ok")).toBool());
    QString const id = cree.value(QStringLiteral("id")).toString();
    ASSERT_TRUE(b->AttendsJeu(QStringLiteral("Rapports"), [](QJsonObject const &j) {
        return j.value(QStringLiteral("nuage")).toBool();
    })) << b->Etat();
    QJsonObject const surA = a->JeuNomme(QStringLiteral("Rapports"));
    QJsonObject const surB = b->JeuNomme(QStringLiteral("Rapports"));
    EXPECT_TRUE(surA.value(QStringLiteral("nuage")).toBool()) << a->Etat();
    EXPECT_EQ(PrefsDuFichier(surB.value(QStringLiteral("chemin")).toString()),
              PrefsDuFichier(surA.value(QStringLiteral("chemin")).toString()));
    QString const cheminB = surB.value(QStringLiteral("chemin")).toString();
    QString const idB = surB.value(QStringLiteral("id")).toString();

    // 2. Renamed on A: B's set changes its name, its file keeps its own.
    ASSERT_TRUE(a->Jeu(QStringLiteral("renomme_jeu"), {{QStringLiteral("id"), id}, {QStringLiteral("nom"), QStringLiteral("Rapports annuels")}})
                    .value(QStringLiteral("ok"))
                    .toBool());
    ASSERT_TRUE(b->AttendsJeu(QStringLiteral("Rapports annuels"), [](QJsonObject const &j) { return !j.isEmpty(); }))
        << b->Etat();
    EXPECT_EQ(b->JeuNomme(QStringLiteral("Rapports annuels")).value(QStringLiteral("chemin")).toString(), cheminB);
    EXPECT_TRUE(b->JeuNomme(QStringLiteral("Rapports")).isEmpty());

    // 3. The spaces rule turned off in it and the set made current on A: it
    // becomes B's current set, B's former one is archived, and B's corrector
    // follows.
    QStringList const archivesAvant = b->Fichiers(QStringLiteral("*.archive"));
    ASSERT_TRUE(a->Jeu(QStringLiteral("valeur_jeu"), {{QStringLiteral("id"), id},
                                                      {QStringLiteral("cle"), QStringLiteral("reglages.fr.typo.espaces")},
                                                      {QStringLiteral("valeur"), false}})
                    .value(QStringLiteral("ok"))
                    .toBool());
    ASSERT_TRUE(a->Jeu(QStringLiteral("courant_jeu"), {{QStringLiteral("id"), id}}).value(QStringLiteral("ok")).toBool());
    ASSERT_TRUE(b->AttendsJeu(QStringLiteral("Rapports annuels"), [](QJsonObject const &j) {
        return j.value(QStringLiteral("courant")).toBool();
    })) << b->Etat();
    EXPECT_EQ(b->JeuNomme(QStringLiteral("Rapports annuels")).value(QStringLiteral("id")).toString(), idB);
    EXPECT_GT(b->Fichiers(QStringLiteral("*.archive")).size(), archivesAvant.size());
    std::optional<bool> const apres = b->Signale(phrase, espaces);
    ASSERT_TRUE(apres.has_value());
    EXPECT_FALSE(*apres);

    // 4. Deleted on A while it is B's current set too: B's user keeps his
    // settings. The set stays B's current one with its values and goes back
    // to the account as a new document under its cloud name.
    QString const nomNuage = QFileInfo(cheminB).completeBaseName();
    auto vivant = [&](QString const &sauf) {
        for (soutien_quorvel::DocumentNuvarisFactice const &d : nuage.Documents(QStringLiteral("anne")))
            if (d.type == 8 && d.nom == nomNuage && !d.supprime && d.guid != sauf)
                return d.guid;
        return QString();
    };
    QString const ancienGuid = vivant(QString());
    ASSERT_FALSE(ancienGuid.isEmpty()) << b->Etat();
    ASSERT_TRUE(a->Jeu(QStringLiteral("supprime_jeu"), {{QStringLiteral("id"), id}}).value(QStringLiteral("ok")).toBool());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !vivant(ancienGuid).isEmpty(); }, 90000)) << b->Etat();
    EXPECT_EQ(Espaces(b->Courant().value(QStringLiteral("chemin")).toString()), QJsonValue(false)) << b->Etat();
    std::optional<bool> const garde = b->Signale(phrase, espaces);
    ASSERT_TRUE(garde.has_value());
    EXPECT_FALSE(*garde);

    // 5. B restarted with the kind off while its cloud folder holds a set:
    // the set still gets its document, then leaves the cloud folder.
    ASSERT_TRUE(a->Jeu(QStringLiteral("cree_jeu"), {{QStringLiteral("nom"), QStringLiteral("Lettres")}})
                    .value(QStringLiteral("ok"))
                    .toBool());
    ASSERT_TRUE(b->AttendsJeu(QStringLiteral("Lettres"), [](QJsonObject const &j) {
        return j.value(QStringLiteral("nuage")).toBool();
    })) << b->Etat();
    QString const dansLeNuage = b->JeuNomme(QStringLiteral("Lettres")).value(QStringLiteral("chemin")).toString();
    b->Arrete();
    b = Nouveau(QStringLiteral("B"), "off");
    ASSERT_TRUE(b->Pret());
    QJsonObject const etatB = b->Jeux();
    EXPECT_FALSE(etatB.value(QStringLiteral("actif")).toBool());
    QJsonObject const lettres = b->JeuNomme(QStringLiteral("Lettres"));
    EXPECT_TRUE(lettres.value(QStringLiteral("document")).toBool()) << b->Etat();
    EXPECT_FALSE(lettres.value(QStringLiteral("nuage")).toBool()) << b->Etat();
    EXPECT_FALSE(QFile::exists(dansLeNuage));
    EXPECT_TRUE(QFile::exists(lettres.value(QStringLiteral("chemin")).toString())) << b->Etat();
}

// Two computers that each hold settings in their own current set switch the
// kind on, and both push that set before either has pulled the other's (the
// cloud hides the kind from pulls meanwhile): each then receives the other's
// current set in the same cycle. Both keep the same one (the set made current
// last), the other computer's former current set is archived there, never
// deleted, and further cycles change nothing.
TEST_F(JeuxDeReglagesBoutEnBout, CourantsCroises)
{
    std::unique_ptr<Ordinateur> a = Nouveau(QStringLiteral("A"), "off");
    std::unique_ptr<Ordinateur> b = Nouveau(QStringLiteral("B"), "off");
    ASSERT_TRUE(a->Pret());
    ASSERT_TRUE(b->Pret());
    // A's current set holds the spaces rule off, B's on.
    for (auto [ordinateur, valeur] : {std::pair{a.get(), false}, std::pair{b.get(), true}}) {
        QString const courant = ordinateur->Courant().value(QStringLiteral("id")).toString();
        ASSERT_FALSE(courant.isEmpty()) << ordinateur->Etat();
        ASSERT_TRUE(ordinateur->Jeu(QStringLiteral("courant_jeu"), {{QStringLiteral("id"), courant}})
                        .value(QStringLiteral("ok"))
                        .toBool());
        ASSERT_TRUE(ordinateur->Jeu(QStringLiteral("valeur_jeu"),
                                    {{QStringLiteral("id"), courant},
                                     {QStringLiteral("cle"), QStringLiteral("reglages.fr.typo.espaces")},
                                     {QStringLiteral("valeur"), valeur}})
                        .value(QStringLiteral("ok"))
                        .toBool());
        ASSERT_EQ(Espaces(ordinateur->Courant().value(QStringLiteral("chemin")).toString()), QJsonValue(valeur));
    }
    a->Arrete();
    b->Arrete();

    // Both switched on; each pushes its current set unaware of the other's.
    nuage.CacheAuxPulls(8, true);
    a = Nouveau(QStringLiteral("A"));
    b = Nouveau(QStringLiteral("B"));
    ASSERT_TRUE(a->Pret());
    ASSERT_TRUE(b->Pret());
    auto vivants = [&] {
        int n = 0;
        for (soutien_quorvel::DocumentNuvarisFactice const &d : nuage.Documents(QStringLiteral("anne")))
            n += d.type == 8 && !d.supprime;
        return n;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return vivants() == 2; }, 60000)) << a->Etat() << b->Etat();
    nuage.CacheAuxPulls(8, false);

    auto courantSur = [&](Ordinateur &o) { return Espaces(o.Courant().value(QStringLiteral("chemin")).toString()); };
    // A set with no value (the defaults of a set made again) never counts.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QJsonValue const surA = courantSur(*a);
            return surA.isBool() && surA == courantSur(*b) && vivants() == 1;
        },
        60000))
        << a->Etat() << b->Etat();
    // The value both keep tells whose set won: A's is false, B's true.
    bool const gagnant = courantSur(*a).toBool();
    Ordinateur &perdant = gagnant ? *a : *b;
    Ordinateur &vainqueur = gagnant ? *b : *a;
    auto archivee = [&](Ordinateur &o, bool valeur) {
        for (QString const &archive : o.Fichiers(QStringLiteral("*.archive")))
            if (Espaces(archive) == QJsonValue(valeur))
                return true;
        return false;
    };
    // The computer that took the other's set keeps its own as an archive; the
    // other still holds its own as the current set.
    EXPECT_TRUE(archivee(perdant, !gagnant)) << perdant.Etat();
    EXPECT_EQ(courantSur(vainqueur), QJsonValue(gagnant)) << vainqueur.Etat();

    // Settled: more cycles (1 s apart) change neither computer nor the cloud.
    auto photo = [&] {
        std::string texte = a->Etat() + b->Etat();
        for (soutien_quorvel::DocumentNuvarisFactice const &d : nuage.Documents(QStringLiteral("anne")))
            texte += (d.guid + QStringLiteral(" v") + QString::number(d.version) +
                      (d.supprime ? QStringLiteral(" supprimé; ") : QStringLiteral("; ")))
                         .toStdString();
        return texte;
    };
    QTest::qWait(3000);
    std::string const stable = photo();
    QTest::qWait(5000);
    EXPECT_EQ(photo(), stable);
    EXPECT_EQ(courantSur(*a), QJsonValue(gagnant)) << a->Etat();
    EXPECT_EQ(courantSur(*b), QJsonValue(gagnant)) << b->Etat();
    EXPECT_EQ(a->Courant().value(QStringLiteral("nom")), b->Courant().value(QStringLiteral("nom")));
}

} // namespace

#endif
