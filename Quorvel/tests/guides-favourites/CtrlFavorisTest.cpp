// The favourites controller over a file of a temporary folder: its lists and
// their changes (each marks one save), the file's reading, received content
// replaced or merged, export and import.

#include <functional>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "Quorvel/cloud-sync/FavorisNuvaris.h"
#include "Quorvel/favourites-model/CtrlFavoris.h"
#include "libcorekit/settings/GestionnaireNotifications.h"

using json = nlohmann::json;

namespace {

// Counts the publications of the controller's topics.
class Compteur : public ReceveurNotifications {
public:
    Compteur()
    {
        for (char16_t const *s : {u"ChangementDonneesFavorisNotification", u"ChangementDonneesFavorisNotificationInterne",
                                  u"ChangementListeFavorisNotification", u"ChangementFavorisDictionnairesNotification"})
            GestionnaireNotifications::Instance()->AjouteReceveur(this, UniChaine(s));
    }
    ~Compteur() override { GestionnaireNotifications::Instance()->SupprimeReceveur(this); }
    void RecoisNotification(UniChaine const &sujet) override { recus.push_back(QString(sujet)); }
    int Sauvegardes() const { return static_cast<int>(recus.count(QStringLiteral("ChangementDonneesFavorisNotificationInterne"))); }
    QStringList recus;
};

FavoriPtr Resultat(char16_t const *vedette, eLangue langue = eLangue::Francais)
{
    return std::make_shared<ResultatFavori>(nullptr, UniChaine(vedette), kResultatFavoriMotsProches, langue);
}

FavoriPtr ResultatDe(QString const &vedette, eLangue langue = eLangue::Francais)
{
    return std::make_shared<ResultatFavori>(nullptr, UniChaine(vedette), kResultatFavoriMotsProches, langue);
}

FavoriPtr Article(int no) { return std::make_shared<ArticleFavori>(nullptr, eLangue::Francais, no, UniChaine(u"t"), UniChaine(u"g")); }

QStringList Vedettes(CtrlFavoris::ListeFavoris const &liste)
{
    QStringList v;
    for (FavoriPtr const &f : liste.favoris)
        v << QString(f->DonneVedette());
    return v;
}

class CtrlFavorisEssai : public ::testing::Test {
protected:
    QString Chemin() const { return dossier.filePath(QStringLiteral("Favoris.afav")); }
    void Ecris(QByteArray const &octets)
    {
        QFile f(Chemin());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(octets);
    }
    QByteArray Lis() const
    {
        QFile f(Chemin());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    std::unique_ptr<CtrlFavoris> Ouvre() { return CreeCtrlFavorisSur(nullptr, Chemin()); }

    QTemporaryDir dossier;
};

TEST_F(CtrlFavorisEssai, LesFavorisVidesSurUneLigne)
{
    auto ctrl = Ouvre();
    ctrl->Sauvegarde();
    ctrl->EcrisMaintenant();
    EXPECT_EQ(Lis(), QByteArray(R"({"favorisDictionnaires":[],"favorisGuides":[],"listesDArticles":[],"listesDeMots":[],"version":"1.0"})"
                                "\n"));
    EXPECT_EQ(ctrl->DonneDocumentSynchronisable()->DonneEtat(), 0);
}

// A change is saved shortly after it, several in one write, off the call
// that made it; what reads the file (the cloud document, an import, the
// controller's end) has it written first.
class CompteurEcritures : public ReceveurNotifications {
public:
    CompteurEcritures()
    {
        GestionnaireNotifications::Instance()->AjouteReceveur(this, UniChaine(u"DonneesOntChangayNotification"));
    }
    ~CompteurEcritures() override { GestionnaireNotifications::Instance()->SupprimeReceveur(this); }
    void RecoisNotification(UniChaine const &) override { ++ecritures; }
    int ecritures = 0;
};

TEST_F(CtrlFavorisEssai, LaSauvegardeSuitLesChangementsEnUneEcriture)
{
    enum class Lecteur { Attente, Ecriture, DocumentNuage, Destruction, RemplacementRefuse };
    struct Cas {
        char const *nom;
        Lecteur lecteur;
    };
    Cas const cas[] = {
        {"the delay elapsed", Lecteur::Attente},
        {"EcrisMaintenant", Lecteur::Ecriture},
        {"the cloud document reads", Lecteur::DocumentNuage},
        {"the controller destroyed", Lecteur::Destruction},
        {"received content refused", Lecteur::RemplacementRefuse},
    };
    for (Cas const &c : cas) {
        QFile::remove(Chemin());
        auto ctrl = Ouvre();
        CompteurEcritures compteur;
        auto const l = ctrl->AjouteListe(eLangue::Francais, UniChaine(u"L"), 0);
        for (char16_t const *v : {u"a", u"b", u"c"})
            ctrl->AjouteFavori(Resultat(v), l);
        EXPECT_TRUE(ctrl->SauvegardeEnAttente()) << c.nom;
        EXPECT_FALSE(QFile::exists(Chemin())) << c.nom << ": written while the user waited";
        QByteArray const attendu = ctrl->DonneJson();
        switch (c.lecteur) {
        case Lecteur::Attente:
            EXPECT_TRUE(QTest::qWaitFor([&] { return !ctrl->SauvegardeEnAttente(); }, 5000)) << c.nom;
            // The write's announcement comes back to this thread.
            EXPECT_TRUE(QTest::qWaitFor([&] { return compteur.ecritures > 0; }, 5000)) << c.nom;
            QTest::qWait(2 * CtrlFavoris::kDelaiSauvegardeMs);
            EXPECT_EQ(compteur.ecritures, 1) << c.nom << ": one write for the four changes";
            break;
        case Lecteur::Ecriture:
            ctrl->EcrisMaintenant();
            EXPECT_EQ(compteur.ecritures, 1) << c.nom;
            ctrl->EcrisMaintenant();
            EXPECT_EQ(compteur.ecritures, 1) << c.nom << ": nothing left to write";
            break;
        case Lecteur::DocumentNuage: {
            synchro::DocumentFavorisNuvaris document(ctrl->DonneDocumentSynchronisable());
            EXPECT_EQ(document.DonneDonnees(), attendu) << c.nom;
            break;
        }
        case Lecteur::Destruction:
            ctrl.reset();
            break;
        case Lecteur::RemplacementRefuse:
            EXPECT_FALSE(ctrl->RemplaceDonneesLocales(QByteArray("[1,2]"), nullptr));
            EXPECT_EQ(ctrl->DonneDocumentSynchronisable()->DonneOctets(), attendu) << c.nom;
            break;
        }
        EXPECT_EQ(Lis(), attendu + "\n") << c.nom;
        if (ctrl) {
            EXPECT_FALSE(ctrl->SauvegardeEnAttente()) << c.nom;
            EXPECT_EQ(ctrl->DonneDocumentSynchronisable()->DonneEtat(), synchro::FichierFavoris::kSucces) << c.nom;
        }
    }
}

TEST_F(CtrlFavorisEssai, AjoutsRetraitsEtUneSauvegardeParAppel)
{
    auto ctrl = Ouvre();
    Compteur compteur;
    auto const defaut = ctrl->DonneFavorisDictionnaires();
    // The kind rule and equality refuse, and still save.
    EXPECT_FALSE(ctrl->AjouteFavori(Article(1), defaut));
    EXPECT_TRUE(ctrl->AjouteFavori(Resultat(u"a"), defaut));
    EXPECT_FALSE(ctrl->AjouteFavori(Resultat(u"a"), defaut));
    EXPECT_FALSE(ctrl->AjouteFavori(Resultat(u"b"), ctrl->DonneFavorisGuides()));
    EXPECT_EQ(compteur.Sauvegardes(), 4);
    // Three favourites, the second already there: the others go in, one save.
    EXPECT_FALSE(ctrl->AjouteFavoris({Resultat(u"b"), Resultat(u"a"), Resultat(u"c")}, defaut));
    EXPECT_EQ(Vedettes(*defaut), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(compteur.Sauvegardes(), 5);
    // An unknown favourite cannot be copied: nothing added, nothing saved.
    auto const liste = ctrl->AjouteListe(eLangue::Francais, UniChaine(u"L"), CtrlFavoris::eListeMots);
    ASSERT_NE(liste, nullptr);
    int const avant = compteur.Sauvegardes();
    EXPECT_FALSE(ctrl->CopieFavoris({CreeFavoriDepuisJson(nullptr, json::array())}, liste));
    EXPECT_EQ(compteur.Sauvegardes(), avant);
    // Toggling twice leaves the list as it was, with two saves.
    ctrl->BasculeFavori(Resultat(u"d"));
    ctrl->BasculeFavori(Resultat(u"d"));
    EXPECT_EQ(Vedettes(*defaut), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(compteur.Sauvegardes(), avant + 2);
    // Removing everywhere takes the first equal one of each list of the family.
    ctrl->AjouteFavori(Resultat(u"a"), liste);
    EXPECT_TRUE(ctrl->EstDansPlusieursListes(Resultat(u"a")));
    ctrl->RetireFavori(Resultat(u"a"));
    EXPECT_FALSE(ctrl->EstFavori(Resultat(u"a")));
    EXPECT_FALSE(ctrl->EstFavori(nullptr));
    // Moving: a favourite the target holds stays in the source.
    ctrl->AjouteFavori(Resultat(u"b"), liste);
    EXPECT_TRUE(ctrl->TransfereFavoris({Resultat(u"b"), Resultat(u"c")}, defaut, liste));
    EXPECT_EQ(Vedettes(*defaut), QStringList{"b"});
    EXPECT_EQ(Vedettes(*liste), (QStringList{"b", "c"}));
    // A word is found by its key alone, in any list of its family, and only
    // by a word.
    auto mot = [](char16_t const *id, char16_t const *graphie) {
        auto m = std::make_shared<MotFavori>(nullptr);
        m->type = kFavoriMot;
        m->langue = eLangue::Francais;
        m->idMot = UniChaine(id);
        m->graphie = UniChaine(graphie);
        return FavoriPtr(m);
    };
    ctrl->AjouteFavori(mot(u"m:1", u"maison"), liste);
    EXPECT_TRUE(ctrl->EstFavori(mot(u"m:1", u"autre graphie")));
    EXPECT_FALSE(ctrl->EstFavori(mot(u"m:2", u"maison")));
    EXPECT_FALSE(ctrl->EstFavori(ResultatDe(QStringLiteral("m:1"))));
    EXPECT_FALSE(ctrl->AjouteFavori(mot(u"m:1", u"maison"), liste));
    EXPECT_FALSE(ctrl->EstFavori(mot(u"", u"")));
}

// A word is found through an index of the list's keys; callers change the
// list's vector in place, and each change is seen by the next question,
// the reuse of a freed favourite's address included.
TEST_F(CtrlFavorisEssai, EstFavoriSuitLaListeChangeeEnPlace)
{
    auto ctrl = Ouvre();
    auto mot = [](char16_t const *id) {
        auto m = std::make_shared<MotFavori>(nullptr);
        m->type = kFavoriMot;
        m->langue = eLangue::Francais;
        m->idMot = UniChaine(id);
        m->graphie = UniChaine(id);
        return FavoriPtr(m);
    };
    auto const liste = ctrl->AjouteListe(eLangue::Francais, UniChaine(u"L"), 0);
    std::vector<FavoriPtr> &v = liste->favoris;
    struct Etape {
        char const *nom;
        std::function<void()> change;
        std::vector<char16_t const *> presents, absents;
    };
    Etape const etapes[] = {
        {"empty", [] {}, {}, {u"a"}},
        {"pushed", [&] { v.push_back(mot(u"a")); }, {u"a"}, {u"b"}},
        // The one favourite freed and another made: it may take its address.
        {"cleared and another", [&] { v.clear(); v.push_back(mot(u"b")); }, {u"b"}, {u"a"}},
        {"replaced in place", [&] { v[0] = mot(u"c"); }, {u"c"}, {u"b"}},
        {"a search beside", [&] { v.push_back(Resultat(u"d")); }, {u"c"}, {u"d"}},
        {"erased", [&] { v.erase(v.begin()); }, {}, {u"c"}},
        {"the controller adds", [&] { ctrl->AjouteFavori(mot(u"e"), liste); }, {u"e"}, {u"c"}},
        {"the controller removes", [&] { ctrl->RetireFavori(mot(u"e")); }, {}, {u"e"}},
        {"a null", [&] { v.push_back(nullptr); v.push_back(mot(u"f")); }, {u"f"}, {u"e"}},
    };
    for (Etape const &e : etapes) {
        e.change();
        for (char16_t const *cle : e.presents)
            EXPECT_TRUE(ctrl->EstFavori(mot(cle))) << e.nom << " " << QString::fromUtf16(cle).toStdString();
        for (char16_t const *cle : e.absents)
            EXPECT_FALSE(ctrl->EstFavori(mot(cle))) << e.nom << " " << QString::fromUtf16(cle).toStdString();
    }
}

// A large paste tests each favourite against its few equals, not against the
// whole list: 100,000 favourites (a third of them repeated, some already in
// the list, of every kind) go in once each, in order, with one notification
// of the list and one save.
TEST_F(CtrlFavorisEssai, UnGrandCollerSansDoublons)
{
    auto ctrl = Ouvre();
    auto const liste = ctrl->AjouteListe(eLangue::Francais, UniChaine(u"Grande"), CtrlFavoris::eListeMots);
    ASSERT_NE(liste, nullptr);
    for (int i = 0; i < 1000; ++i)
        ASSERT_TRUE(ctrl->AjouteFavori(ResultatDe(QStringLiteral("v%1").arg(i)), liste));
    std::vector<FavoriPtr> colles;
    colles.reserve(100000);
    for (int i = 0; i < 100000; ++i) {
        int const n = i % 3 == 2 ? i - 1 : i; // every third repeats the one before
        switch (n % 4) {
        case 0: colles.push_back(ResultatDe(QStringLiteral("v%1").arg(n / 4))); break;
        case 1: {
            auto mot = std::make_shared<MotFavori>(nullptr);
            mot->langue = eLangue::Francais;
            mot->type = kFavoriMot;
            mot->idMot = UniChaine(QStringLiteral("id%1").arg(n));
            mot->graphie = mot->idMot;
            colles.push_back(mot);
            break;
        }
        case 2: colles.push_back(Article(n)); break; // refused by a list of words
        default: colles.push_back(ResultatDe(QStringLiteral("v%1").arg(n / 4), eLangue::Anglais));
        }
    }
    Compteur compteur;
    EXPECT_FALSE(ctrl->AjouteFavoris(colles, liste));
    EXPECT_EQ(compteur.Sauvegardes(), 1);
    EXPECT_EQ(compteur.recus.count(QStringLiteral("ChangementFavorisDictionnairesNotification")), 1);
    // Counted the slow way: the distinct favourites of the paste that a list
    // of words takes and that the list did not hold.
    std::size_t attendus = 1000;
    int francaisNouveaux = 0, anglais = 0, mots = 0;
    for (int i = 0; i < 100000; ++i) {
        int const n = i % 3 == 2 ? i - 1 : i;
        if (n != i)
            continue;
        switch (n % 4) {
        case 0: francaisNouveaux += n / 4 >= 1000 ? 1 : 0; break;
        case 1: ++mots; break;
        case 3: ++anglais; break;
        default: break;
        }
    }
    attendus += static_cast<std::size_t>(francaisNouveaux + anglais + mots);
    ASSERT_EQ(liste->favoris.size(), attendus);
    for (std::size_t i = 0; i + 1 < liste->favoris.size(); i += 997)
        for (std::size_t j = i + 1; j < std::min(liste->favoris.size(), i + 50); ++j)
            EXPECT_FALSE(liste->favoris[i]->EstEgal(*liste->favoris[j])) << i << " " << j;
    // The order of the paste is kept after the list's own favourites.
    EXPECT_EQ(QString(liste->favoris[999]->DonneVedette()), QStringLiteral("v999"));
    EXPECT_EQ(QString(liste->favoris[1000]->DonneVedette()), QStringLiteral("id1"));
}

// Many favourites removed or moved at once, asked by value (equal objects,
// not the list's own): each takes the first equal one not taken yet, the
// others keep their order, the list is announced once and saved once.
TEST_F(CtrlFavorisEssai, RetirerEtDeplacerBeaucoupParValeur)
{
    auto ctrl = Ouvre();
    auto const liste = ctrl->AjouteListe(eLangue::Francais, UniChaine(u"Grande"), CtrlFavoris::eListeMots);
    auto const autre = ctrl->AjouteListe(eLangue::Francais, UniChaine(u"Autre"), CtrlFavoris::eListeMots);
    ASSERT_TRUE(liste && autre);
    for (int i = 0; i < 5000; ++i)
        liste->favoris.push_back(ResultatDe(QStringLiteral("v%1").arg(i)));
    // Same headword in the other language: another favourite.
    liste->favoris.push_back(ResultatDe(QStringLiteral("v7"), eLangue::Anglais));
    std::vector<FavoriPtr> retires;
    for (int i = 4999; i >= 0; i -= 5)
        retires.push_back(ResultatDe(QStringLiteral("v%1").arg(i)));
    retires.push_back(ResultatDe(QStringLiteral("v4999"))); // asked twice, there once
    {
        Compteur compteur;
        EXPECT_FALSE(ctrl->RetireFavoris(retires, liste));
        EXPECT_EQ(compteur.Sauvegardes(), 1);
        EXPECT_EQ(compteur.recus.count(QStringLiteral("ChangementFavorisDictionnairesNotification")), 1);
    }
    ASSERT_EQ(liste->favoris.size(), 4001u);
    EXPECT_EQ(QString(liste->favoris[0]->DonneVedette()), QStringLiteral("v0"));
    EXPECT_EQ(QString(liste->favoris[3]->DonneVedette()), QStringLiteral("v3"));
    EXPECT_EQ(QString(liste->favoris[4]->DonneVedette()), QStringLiteral("v5"));
    EXPECT_EQ(liste->favoris.back()->langue, eLangue::Anglais);
    EXPECT_TRUE(ctrl->RetireFavoris({ResultatDe(QStringLiteral("v0"))}, liste));
    // Moving: what the target holds stays, the rest goes over in order.
    ctrl->AjouteFavori(ResultatDe(QStringLiteral("v2")), autre);
    std::vector<FavoriPtr> partent;
    for (int i = 1; i < 4000; i += 2)
        if (i % 5 != 4)
            partent.push_back(ResultatDe(QStringLiteral("v%1").arg(i)));
    partent.push_back(ResultatDe(QStringLiteral("v2")));
    partent.push_back(CreeFavoriDepuisJson(nullptr, json::array())); // cannot be copied
    std::size_t const avant = liste->favoris.size();
    Compteur compteur;
    EXPECT_TRUE(ctrl->TransfereFavoris(partent, liste, autre));
    EXPECT_EQ(compteur.Sauvegardes(), 1);
    EXPECT_EQ(autre->favoris.size(), 1u + partent.size() - 2);
    EXPECT_EQ(liste->favoris.size(), avant - (partent.size() - 2));
    EXPECT_EQ(QString(autre->favoris[1]->DonneVedette()), QStringLiteral("v1"));
    EXPECT_TRUE(liste->Contient(*ResultatDe(QStringLiteral("v2"))));
    EXPECT_FALSE(liste->Contient(*ResultatDe(QStringLiteral("v1"))));
    for (FavoriPtr const &f : autre->favoris)
        EXPECT_FALSE(liste->Contient(*f) && !f->EstEgal(*ResultatDe(QStringLiteral("v2"))));
}

TEST_F(CtrlFavorisEssai, ReordonnerDansUneListe)
{
    struct Cas {
        std::size_t position;
        QStringList attendu;
    };
    for (Cas const &c : {Cas{3, {"a", "c", "b", "e", "d"}}, Cas{0, {"b", "e", "a", "c", "d"}}, Cas{5, {"a", "c", "d", "b", "e"}},
                         Cas{99, {"a", "c", "d", "b", "e"}}}) {
        auto ctrl = Ouvre();
        auto const l = ctrl->DonneFavorisDictionnaires();
        for (char16_t const *v : {u"a", u"b", u"c", u"d", u"e"})
            ctrl->AjouteFavori(Resultat(v), l);
        ctrl->DeplaceFavoris(l, {Resultat(u"b"), Resultat(u"e")}, c.position);
        EXPECT_EQ(Vedettes(*l), c.attendu) << c.position;
    }
}

TEST_F(CtrlFavorisEssai, LesListesEtLeursNoms)
{
    auto ctrl = Ouvre();
    Compteur compteur;
    QString const long300(300, QLatin1Char('x'));
    auto const longue = ctrl->AjouteListe(eLangue::Francais, UniChaine(long300), 0);
    ASSERT_NE(longue, nullptr);
    EXPECT_EQ(longue->nom.Longueur(), 256);
    int const avant = compteur.Sauvegardes();
    EXPECT_EQ(ctrl->AjouteListe(eLangue::Francais, UniChaine(), 0), nullptr);
    EXPECT_EQ(ctrl->AjouteListe(eLangue::Francais, longue->nom, 0), nullptr);
    EXPECT_EQ(compteur.Sauvegardes(), avant + 2);
    // The same name in the other language, or for the other kind, is another list.
    EXPECT_NE(ctrl->AjouteListe(eLangue::Anglais, longue->nom, 0), nullptr);
    EXPECT_NE(ctrl->AjouteListe(eLangue::Francais, longue->nom, 1), nullptr);
    // Proposed names.
    ctrl->AjouteListe(eLangue::Francais, UniChaine(u"Liste de mots"), 0);
    ctrl->AjouteListe(eLangue::Francais, UniChaine(u"Liste de mots 2"), 0);
    ctrl->AjouteListe(eLangue::Anglais, UniChaine(u"Liste de mots 3"), 0);
    EXPECT_EQ(QString(ctrl->DonneNomNouvelleListe(0, eLangue::Francais)), QStringLiteral("Liste de mots 3"));
    EXPECT_EQ(QString(ctrl->DonneNomNouvelleListe(1, eLangue::Francais)), QStringLiteral("Liste d’articles"));
    EXPECT_TRUE(ctrl->DonneNomNouvelleListe(7, eLangue::Francais).EstVide());
    // Renaming onto another list's name, or its own, is refused without a save.
    auto const mots = ctrl->TrouveListe(eLangue::Francais, UniChaine(u"Liste de mots"), 0);
    ASSERT_NE(mots, nullptr);
    int const n = compteur.Sauvegardes();
    EXPECT_FALSE(ctrl->RenommeListe(mots, UniChaine(u"Liste de mots 2")));
    EXPECT_FALSE(ctrl->RenommeListe(mots, UniChaine(u"Liste de mots")));
    EXPECT_EQ(compteur.Sauvegardes(), n);
    EXPECT_FALSE(ctrl->RenommeListe(mots, UniChaine()));
    EXPECT_EQ(compteur.Sauvegardes(), n + 1);
    EXPECT_TRUE(ctrl->RenommeListe(mots, UniChaine(u"Vocabulaire")));
    // A default list is no user list.
    EXPECT_FALSE(ctrl->VideListe(ctrl->DonneFavorisDictionnaires()));
    EXPECT_FALSE(ctrl->SupprimeListe(nullptr));
}

// Names are kept at 256 characters: two names alike in their first 256 are
// one name, and the number that makes an imported name unique fits inside
// the 256. An imported list without a name takes a new list's name.
TEST_F(CtrlFavorisEssai, NomsLongsEtVidesRestentUniques)
{
    auto ctrl = Ouvre();
    QString const long1 = QString(256, u'a') + QStringLiteral("b");
    QString const long2 = QString(256, u'a') + QStringLiteral("c");
    ASSERT_NE(ctrl->AjouteListe(eLangue::Francais, UniChaine(long1), 0), nullptr);
    EXPECT_EQ(ctrl->AjouteListe(eLangue::Francais, UniChaine(long2), 0), nullptr);
    auto const autre = ctrl->AjouteListe(eLangue::Francais, UniChaine(u"Autre"), 0);
    ASSERT_NE(autre, nullptr);
    EXPECT_FALSE(ctrl->RenommeListe(autre, UniChaine(long2)));
    // Renamed to a longer name that is its own once cut: kept as it is,
    // nothing saved, and not refused as if another list had the name (the
    // window said "existe déjà"); its very own name is still no rename.
    auto const premiere = ctrl->TrouveListe(eLangue::Francais, UniChaine(QString(256, u'a')), 0);
    ASSERT_NE(premiere, nullptr);
    {
        Compteur compteur;
        struct Cas {
            QString nom;
            bool renomme;
        };
        for (Cas const &c : {Cas{long1, true}, Cas{long2, true}, Cas{QString(300, u'a'), true},
                             Cas{QString(256, u'a'), false}}) {
            SCOPED_TRACE(c.nom.size());
            EXPECT_EQ(ctrl->RenommeListe(premiere, UniChaine(c.nom)), c.renomme);
            EXPECT_EQ(QString(premiere->nom), QString(256, u'a'));
        }
        EXPECT_EQ(compteur.Sauvegardes(), 0);
    }
    auto importe = [&](QString const &nom) {
        json liste = json::object();
        liste["nom"] = nom.toStdString();
        liste["langue"] = 1;
        liste["type"] = 0;
        liste["favoris"] = json::array({Resultat(u"x")->DonneJson()});
        std::optional<DErreur> erreur;
        EXPECT_TRUE(ctrl->ImporteFavoris(json_favoris::Ecris(liste), erreur));
        return ctrl->DonneListes(eLangue::Francais, 0).back();
    };
    for (int i = 2; i <= 11; ++i) {
        SCOPED_TRACE(i);
        auto const l = importe(long1);
        EXPECT_LE(QString(l->nom).size(), 256);
        EXPECT_TRUE(QString(l->nom).endsWith(QStringLiteral(" %1").arg(i)));
    }
    EXPECT_EQ(QString(importe(QString())->nom), QStringLiteral("Liste de mots"));
    EXPECT_EQ(QString(importe(QString())->nom), QStringLiteral("Liste de mots 2"));
    auto const toutes = ctrl->DonneListes(eLangue::Francais, 0);
    for (std::size_t i = 0; i < toutes.size(); ++i)
        for (std::size_t j = i + 1; j < toutes.size(); ++j)
            EXPECT_FALSE(toutes[i]->nom.Egal(toutes[j]->nom)) << i << " " << j;
}

TEST_F(CtrlFavorisEssai, DeplacerUneListeHorsDesBornesNeChangeRien)
{
    auto ctrl = Ouvre();
    for (char16_t const *n : {u"A", u"B", u"C"})
        ctrl->AjouteListe(eLangue::Francais, UniChaine(n), 0);
    Compteur compteur;
    auto noms = [&] {
        QStringList v;
        for (auto const &l : ctrl->DonneToutesListes(0))
            v << QString(l->nom);
        return v;
    };
    EXPECT_TRUE(ctrl->DeplaceListe(0, 0, 2));
    EXPECT_EQ(noms(), (QStringList{"B", "C", "A"}));
    // Outside the sequence: no exception, nothing moved, nothing saved.
    EXPECT_FALSE(ctrl->DeplaceListe(0, 3, 0));
    EXPECT_FALSE(ctrl->DeplaceListe(0, 0, 3));
    EXPECT_EQ(noms(), (QStringList{"B", "C", "A"}));
    EXPECT_EQ(compteur.Sauvegardes(), 1);
}

TEST_F(CtrlFavorisEssai, LeFichierEstRelu)
{
    {
        auto ctrl = Ouvre();
        ctrl->AjouteFavori(Resultat(u"été"), ctrl->DonneFavorisDictionnaires());
        ctrl->AjouteFavori(Article(4), ctrl->DonneFavorisGuides());
        auto const l = ctrl->AjouteListe(eLangue::Francais, UniChaine(u"Élémentaire"), 0);
        ctrl->AjouteFavori(Resultat(u"b"), l);
    }
    QByteArray const ecrit = Lis();
    EXPECT_TRUE(ecrit.contains("Élémentaire")) << ecrit.constData();
    auto ctrl = Ouvre();
    EXPECT_FALSE(ctrl->ChargementEchoue());
    EXPECT_EQ(Vedettes(*ctrl->DonneFavorisDictionnaires()), QStringList{"été"});
    EXPECT_EQ(ctrl->DonneFavorisGuides()->favoris.size(), 1u);
    ASSERT_EQ(ctrl->DonneListes(eLangue::Francais, 0).size(), 1u);
    EXPECT_EQ(Vedettes(*ctrl->DonneListes(eLangue::Francais, 0).front()), QStringList{"b"});
    EXPECT_EQ(ctrl->DonneJson() + "\n", ecrit);
    EXPECT_FALSE(QFile::exists(Chemin() + ".bak"));
}

TEST_F(CtrlFavorisEssai, UnFichierIllisibleEstGardeAvantLaPremiereSauvegarde)
{
    struct Cas {
        char const *nom;
        QByteArray octets;
        bool garde;
        int favoris;
    };
    QByteArray const inconnu = R"({"typeFavori":9,"x":[1,2]})";
    Cas const cas[] = {
        {"blancs", "  \n\t", false, 0},
        {"sans version", R"({"favorisDictionnaires":[{"typeFavori":1,"langue":1,"vedette":"a","typeResultat":0}]})", false, 1},
        {"inconnu gardé", R"({"favorisDictionnaires":[)" + inconnu + R"(],"version":"1.0"})", false, 1},
        {"marque d'ordre", "\xEF\xBB\xBF{\"version\":\"1.0\"}", false, 0},
        {"version 2.0", R"({"favorisDictionnaires":[{"typeFavori":1,"langue":1,"vedette":"a","typeResultat":0}],"version":"2.0"})", true, 0},
        {"version nombre", R"({"version":1})", true, 0},
        {"pas JSON", "ceci n'est pas du JSON", true, 0},
        {"tronqué", R"({"favorisDictionnaires":[{"typeFavori":1,"lan)", true, 0},
        {"tableau de nombres", "[1,2,3]", true, 0},
        {"listes en objet", R"({"favorisDictionnaires":[{"typeFavori":1,"langue":1,"vedette":"a","typeResultat":0}],"listesDeMots":{"a":1}})", true, 1},
        {"liste sans nom", R"({"listesDeMots":[{"langue":1,"type":0,"favoris":[]},{"langue":1,"nom":"N","type":0,"favoris":[]}]})", true, 0},
        {"10 000 niveaux", QByteArray(10000, '['), true, 0},
    };
    for (Cas const &c : cas) {
        QFile::remove(Chemin() + ".bak");
        Ecris(c.octets);
        auto ctrl = Ouvre();
        EXPECT_EQ(ctrl->ChargementEchoue(), c.garde) << c.nom;
        EXPECT_EQ(static_cast<int>(ctrl->DonneFavorisDictionnaires()->favoris.size()), c.favoris) << c.nom;
        ctrl->AjouteListe(eLangue::Francais, UniChaine(u"Nouvelle"), 0);
        QFile bak(Chemin() + ".bak");
        EXPECT_EQ(bak.exists(), c.garde) << c.nom;
        if (c.garde && bak.open(QIODevice::ReadOnly)) {
            EXPECT_EQ(bak.readAll(), c.octets) << c.nom;
        }
    }
    // The unknown favourite goes back to the file as it was read.
    Ecris(R"({"favorisDictionnaires":[)" + inconnu + R"(],"version":"1.0"})");
    Ouvre()->Sauvegarde();
    EXPECT_TRUE(Lis().contains(inconnu)) << Lis().constData();
}

TEST_F(CtrlFavorisEssai, ContenuRecuRemplaceOuRefuse)
{
    auto ctrl = Ouvre();
    ctrl->AjouteFavori(Resultat(u"a"), ctrl->DonneFavorisDictionnaires());
    ctrl->AjouteListe(eLangue::Francais, UniChaine(u"L"), 0);
    ctrl->EcrisMaintenant();
    QByteArray const avant = ctrl->DonneJson();
    QByteArray const fichierAvant = Lis();
    struct Cas {
        char const *nom;
        QByteArray contenu;
        int code;
    };
    Cas const refus[] = {
        {"version 3.1", R"({"version":"3.1","listesDeMots":[]})", 2},
        {"pas JSON", "{pas du json", 99},
        {"tableau de nombres", "[1,2,3]", 99},
        {"listes en chaîne", R"({"listesDeMots":"abc"})", 99},
        {"liste d'une autre forme", R"({"listesDeMots":[{"nom":3}]})", 99},
    };
    for (Cas const &c : refus) {
        for (bool fusion : {false, true}) {
            DErreur erreur;
            bool const ok = fusion ? ctrl->FusionneDonneesLocales(c.contenu, &erreur)
                                   : ctrl->RemplaceDonneesLocales(c.contenu, &erreur);
            EXPECT_FALSE(ok) << c.nom << fusion;
            EXPECT_EQ(erreur.DonneCode(), c.code) << c.nom << fusion;
            EXPECT_TRUE(erreur.EstDuDomaine(kDomaineFavoris)) << c.nom;
            EXPECT_EQ(ctrl->DonneJson(), avant) << c.nom << fusion;
            EXPECT_EQ(Lis(), fichierAvant) << c.nom << fusion;
        }
    }
    // An empty array of word lists removes them all, without a push.
    Compteur compteur;
    EXPECT_TRUE(ctrl->RemplaceDonneesLocales(QByteArray(R"({"listesDeMots":[],"version":"1.0"})"), nullptr));
    EXPECT_TRUE(ctrl->DonneToutesListes(0).empty());
    EXPECT_TRUE(ctrl->DonneFavorisDictionnaires()->favoris.empty());
    EXPECT_EQ(compteur.Sauvegardes(), 0);
    EXPECT_TRUE(compteur.recus.contains(QStringLiteral("ChangementDonneesFavorisNotification")));
    EXPECT_EQ(Lis(), ctrl->DonneJson() + "\n");
}

TEST_F(CtrlFavorisEssai, ContenuRecuFusionne)
{
    auto ctrl = Ouvre();
    auto const l = ctrl->AjouteListe(eLangue::Francais, UniChaine(u"L"), 0);
    ctrl->AjouteFavori(Resultat(u"a"), l);
    QByteArray const recu = R"({"listesDeMots":[)"
                            R"({"favoris":[{"typeFavori":1,"langue":1,"vedette":"a","typeResultat":0},)"
                            R"({"typeFavori":1,"langue":1,"vedette":"b","typeResultat":0}],"langue":1,"nom":"L","type":0},)"
                            R"({"favoris":[],"langue":1,"nom":"M","type":0}],)"
                            R"("favorisDictionnaires":[{"typeFavori":1,"langue":1,"vedette":"z","typeResultat":0}]})";
    EXPECT_TRUE(ctrl->FusionneDonneesLocales(recu, nullptr));
    EXPECT_EQ(Vedettes(*l), (QStringList{"a", "b"}));
    ASSERT_EQ(ctrl->DonneToutesListes(0).size(), 2u);
    EXPECT_EQ(QString(ctrl->DonneToutesListes(0)[1]->nom), QStringLiteral("M"));
    EXPECT_EQ(Vedettes(*ctrl->DonneFavorisDictionnaires()), QStringList{"z"});
    // Through the document, as the cloud document reaches it.
    auto document = ctrl->DonneDocumentSynchronisable();
    nbk::TamponMemoire tampon(UniChaine(u"{\"version\":\"9\"}"));
    DErreur erreur;
    EXPECT_FALSE(document->RemplaceDonnees(tampon, &erreur));
    EXPECT_EQ(erreur.DonneCode(), 2);
}

TEST(VersionsFavoris, Classement)
{
    struct Cas {
        char16_t const *version;
        bool supportee;
    };
    for (Cas const &c : {Cas{u"1.0", true}, {u"1", true}, {u"1.5", true}, {u"0.9", true}, {u" 1.0", true}, {u"-3", true},
                         {u"2.0", false}, {u"10.1", false}, {u"", false}, {u"v1", false}, {u".5", false},
                         {u"99999999999.0", false}})
        EXPECT_EQ(EstVersionFavorisSupportee(UniChaine(c.version)), c.supportee) << QString(UniChaine(c.version)).toStdString();
}

TEST(Csv, ChampsEchappes)
{
    struct Cas {
        char16_t const *texte;
        char16_t const *attendu;
    };
    for (Cas const &c : {Cas{u"simple", u"simple"}, {u"a,b", u"\"a,b\""}, {u"dit \"oui\"", u"\"dit \"\"oui\"\"\""},
                         {u"ligne\nsuite", u"ligne\nsuite"}, {u"=SOMME(A1)", u"\"'=SOMME(A1)\""}, {u"+1", u"\"'+1\""},
                         {u"-x", u"\"'-x\""}, {u"@a", u"\"'@a\""}, {u"", u""}})
        EXPECT_EQ(QString(EchappeChampCsv(UniChaine(c.texte))), QString(UniChaine(c.attendu)));
}

TEST_F(CtrlFavorisEssai, ExporterPuisImporter)
{
    auto ctrl = Ouvre();
    auto const l = ctrl->AjouteListe(eLangue::Francais, UniChaine(u"Vocabulaire"), 0);
    ctrl->AjouteFavori(Resultat(u"a"), l);
    ctrl->AjouteFavori(Resultat(u"=b"), l);
    QByteArray const export_ = ctrl->ExporteListeJson(l, eLangue::Francais);
    EXPECT_EQ(json_favoris::Lis(export_.toStdString())->at("version"), "1.0");
    std::optional<DErreur> erreur;
    EXPECT_TRUE(ctrl->ImporteFavoris(export_, erreur));
    ASSERT_EQ(ctrl->DonneListes(eLangue::Francais, 0).size(), 2u);
    EXPECT_EQ(QString(ctrl->DonneListes(eLangue::Francais, 0)[1]->nom), QStringLiteral("Vocabulaire 2"));
    // The default list's export goes into the default list.
    ctrl->AjouteFavori(Resultat(u"d"), ctrl->DonneFavorisDictionnaires());
    QByteArray const defaut = ctrl->ExporteListeJson(ctrl->DonneFavorisDictionnaires(), eLangue::Invalide);
    ctrl->DonneFavorisDictionnaires()->favoris.clear();
    EXPECT_TRUE(ctrl->ImporteFavoris(defaut, erreur));
    EXPECT_EQ(Vedettes(*ctrl->DonneFavorisDictionnaires()), QStringList{"d"});
    // Refusals leave the favourites as they were.
    QByteArray const avant = ctrl->DonneJson();
    struct Cas {
        char const *nom;
        QByteArray texte;
        int code;
    };
    for (Cas const &c : {Cas{"pas JSON", "nimporte", 1}, Cas{"version", R"({"version":"2.0"})", 2},
                         Cas{"liste vide", R"({"favoris":[],"langue":1,"nom":"V","type":0,"version":"1.0"})", 20},
                         Cas{"rien", R"({"a":1})", 20},
                         Cas{"langue inactive",
                             R"({"favoris":[{"typeFavori":1,"langue":3,"vedette":"a","typeResultat":0}],"langue":3,"nom":"V","type":0})",
                             21}}) {
        erreur.reset();
        EXPECT_FALSE(ctrl->ImporteFavoris(c.texte, erreur)) << c.nom;
        ASSERT_TRUE(erreur.has_value()) << c.nom;
        EXPECT_EQ(erreur->DonneCode(), c.code) << c.nom;
        EXPECT_EQ(ctrl->DonneJson(), avant) << c.nom;
    }
    // CSV: the mark, one line per favourite of the language, formulas defused.
    QByteArray const csv = ctrl->ExporteListeCsv(l, eLangue::Francais);
    EXPECT_TRUE(csv.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(csv.count('\n'), 2);
    EXPECT_TRUE(csv.contains("\"'=b\"")) << csv.constData();
    EXPECT_TRUE(ctrl->ExporteListeCsv(l, eLangue::Anglais) == QByteArray("\xEF\xBB\xBF"));
}

TEST_F(CtrlFavorisEssai, UneEcritureImpossibleEstSignaleeALImport)
{
    auto ctrl = Ouvre();
    auto const l = ctrl->AjouteListe(eLangue::Francais, UniChaine(u"A"), 0);
    ctrl->AjouteFavori(Resultat(u"a"), l);
    ctrl->EcrisMaintenant();
    QByteArray const export_ = ctrl->ExporteListeJson(l, eLangue::Francais);
    // A folder stands where the file should go: the write fails whole. (A
    // move onto a folder is refused and keeps the file where it was.)
    QString const ailleurs = dossier.filePath(QStringLiteral("dossier"));
    QDir().mkpath(ailleurs);
    EXPECT_FALSE(ctrl->DonneDocumentSynchronisable()->DeplaceVers(ailleurs));
    EXPECT_EQ(ctrl->DonneDocumentSynchronisable()->DonneChemin(), Chemin());
    QDir(ailleurs).removeRecursively();
    ASSERT_TRUE(ctrl->DonneDocumentSynchronisable()->DeplaceVers(ailleurs));
    ASSERT_TRUE(QFile::remove(ailleurs));
    QDir().mkpath(ailleurs);
    std::optional<DErreur> erreur;
    EXPECT_FALSE(ctrl->ImporteFavoris(export_, erreur));
    ASSERT_TRUE(erreur.has_value());
    EXPECT_EQ(erreur->DonneCode(), 40);
    EXPECT_EQ(ctrl->DonneDocumentSynchronisable()->DonneEtat(), synchro::FichierFavoris::kEcritureEchouee);
    EXPECT_TRUE(QFileInfo(ailleurs).isDir());
}

} // namespace

namespace {

// Every cut of a file the controller writes, and a few damaged bytes, through
// every reader: nothing throws, a refused replacement or merge changes nothing.
TEST_F(CtrlFavorisEssai, TronqueEtAbimeNeCassentRien)
{
    QByteArray modele;
    {
        auto ctrl = Ouvre();
        ctrl->AjouteFavori(Resultat(u"été"), ctrl->DonneFavorisDictionnaires());
        ctrl->AjouteFavori(Article(3), ctrl->DonneFavorisGuides());
        auto const l = ctrl->AjouteListe(eLangue::Francais, UniChaine(u"Liste"), 0);
        ctrl->AjouteFavori(Resultat(u"b"), l);
        ctrl->AjouteListe(eLangue::Anglais, UniChaine(u"Articles"), 1);
        modele = ctrl->DonneJson();
    }
    std::vector<QByteArray> entrees;
    for (qsizetype n = 0; n <= modele.size(); n += 3)
        entrees.push_back(modele.left(n));
    for (qsizetype i = 0; i < modele.size(); i += 7) {
        QByteArray abime = modele;
        abime[i] = static_cast<char>(abime[i] ^ 0x5A);
        entrees.push_back(abime);
    }
    auto ctrl = Ouvre();
    ctrl->AjouteListe(eLangue::Francais, UniChaine(u"Locale"), 0);
    for (QByteArray const &e : entrees) {
        QByteArray const avant = ctrl->DonneJson();
        DErreur erreur;
        if (!ctrl->RemplaceDonneesLocales(e, &erreur)) {
            ASSERT_EQ(ctrl->DonneJson(), avant) << e.constData();
        }
        QByteArray const avantFusion = ctrl->DonneJson();
        if (!ctrl->FusionneDonneesLocales(e, &erreur)) {
            ASSERT_EQ(ctrl->DonneJson(), avantFusion) << e.constData();
        }
        std::optional<DErreur> refus;
        (void)ctrl->ImporteFavoris(e, refus);
        CtrlFavoris frais(nullptr, nullptr);
        frais.ChargeDonnees(e);
        EXPECT_TRUE(json_favoris::Lis(frais.DonneJson().toStdString()).has_value());
    }
}

TEST(FiltresFavoris, CompactionsStables)
{
    std::vector<FavoriPtr> v{Resultat(u"a"), CreeFavoriDepuisJson(nullptr, json::array()), Resultat(u""), nullptr,
                             Resultat(u"b")};
    auto fin = RetireFavorisInconnus(v.begin(), v.end());
    v.erase(fin, v.end());
    ASSERT_EQ(v.size(), 3u);
    fin = RetireFavorisSansVedette(v.begin(), v.end());
    v.erase(fin, v.end());
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(QString(v[0]->DonneVedette()), QStringLiteral("a"));
    EXPECT_EQ(QString(v[1]->DonneVedette()), QStringLiteral("b"));
}

} // namespace

namespace {

std::u16string Avec(std::u16string texte, std::initializer_list<char16_t> unites)
{
    for (char16_t u : unites)
        texte.push_back(u);
    return texte;
}

// The file is written straight into text: every row is a content whose text
// must be the bytes the JSON objects gave (so that the older versions' readers
// and this one read it as before) and must read back into the same content.
TEST(EcritureFavoris, LeTexteEstCeluiDesObjetsEtSeRelit)
{
    auto mot = [](std::u16string const &texte) {
        auto m = std::make_shared<MotFavori>(nullptr);
        m->type = kFavoriMot;
        m->langue = eLangue::Francais;
        m->idMot = UniChaine(u"m:") + UniChaine(texte);
        m->graphie = UniChaine(texte);
        m->categCourte = UniChaine(u"n. f.");
        m->categLongue = UniChaine(texte);
        m->fragment = UniChaine(texte);
        m->chaineOuvrage = UniChaine(u"Définitions");
        m->ouvrage = 1;
        m->estMotDicoPerso = true;
        return FavoriPtr(m);
    };
    auto resultat = [](std::u16string const &texte) {
        return FavoriPtr(std::make_shared<ResultatFavori>(nullptr, UniChaine(texte), kResultatFavoriMultimot,
                                                          eLangue::Anglais));
    };
    auto article = [](std::u16string const &texte) {
        return FavoriPtr(std::make_shared<ArticleFavori>(nullptr, eLangue::Anglais, -7, UniChaine(texte),
                                                         UniChaine(texte)));
    };
    auto inconnu = [](char const *texte) {
        std::optional<json> const v = json_favoris::Lis(texte);
        return CreeFavoriDepuisJson(nullptr, v ? *v : json());
    };
    std::u16string controles;
    // The first unit is not NUL: a name is a C string to some of its readers.
    controles.push_back(u'x');
    for (char16_t c = 0; c < 0x20; ++c)
        controles.push_back(c);
    controles += u"\x7F\"\\/";
    struct Cas {
        char const *nom;
        std::vector<FavoriPtr> favoris;
        std::u16string nomListe;
    };
    std::vector<Cas> const cas{
        {"rien", {}, u""},
        {"ASCII", {mot(u"maison"), resultat(u"grand homme"), article(u"Les guillemets")}, u"Liste"},
        {"échappements et contrôles", {mot(controles), resultat(controles), article(controles)}, controles},
        {"non-ASCII", {mot(u"élève"), resultat(u"漢字 かな"), article(u"Œuvre ß")}, u"Élémentaire"},
        {"paires et surrogats seuls",
         {mot(u"a😀b"), resultat(Avec(u"x", {0xD800})), article(Avec(u"", {0xDC00, u'y', 0xD83D, 0xD83D, 0xDE00}))},
         Avec(u"fin", {0xDBFF})},
        {"inconnus",
         {inconnu(R"({"typeFavori":9,"x":[1.5,-0.0,1e300,"é\u0001"],"a":{"b":null}})"), inconnu("[]"),
          inconnu(R"("texte")"), inconnu("123456789012345678901")},
         u"Inconnus"},
        {"recherche sans critère",
         {std::make_shared<ResultatMulticritereFavori>(nullptr, nullptr, eLangue::Francais)},
         u"Recherches"},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        CtrlFavoris ctrl(nullptr, nullptr);
        for (FavoriPtr const &f : c.favoris)
            (f->type == kFavoriArticle ? ctrl.DonneFavorisGuides() : ctrl.DonneFavorisDictionnaires())
                ->favoris.push_back(f);
        if (!c.nomListe.empty()) {
            auto const mots = ctrl.AjouteListe(eLangue::Francais, UniChaine(c.nomListe), 0);
            auto const articles = ctrl.AjouteListe(eLangue::Anglais, UniChaine(c.nomListe), 1);
            ASSERT_TRUE(mots && articles);
            ctrl.AjouteListe(eLangue::Francais, UniChaine(u"vide"), 0);
            for (FavoriPtr const &f : c.favoris)
                (f->type == kFavoriArticle ? articles : mots)->favoris.push_back(f);
        }
        QByteArray const ecrit = ctrl.DonneJson();
        ASSERT_EQ(ecrit, json_favoris::Ecris(ctrl.DonneValeurJson()));
        CtrlFavoris relu(nullptr, nullptr);
        relu.ChargeDonnees(ecrit);
        EXPECT_FALSE(relu.ChargementEchoue());
        EXPECT_EQ(relu.DonneJson(), ecrit);
        EXPECT_EQ(relu.DonneFavorisDictionnaires()->favoris.size(), ctrl.DonneFavorisDictionnaires()->favoris.size());
        EXPECT_EQ(relu.DonneToutesListes(0).size(), ctrl.DonneToutesListes(0).size());
        // Texts without lone surrogates come back exactly.
        if (c.nom == std::string_view("échappements et contrôles")) {
            ASSERT_EQ(relu.DonneFavorisGuides()->favoris.size(), 1u);
            EXPECT_TRUE(relu.DonneFavorisGuides()->favoris[0]->DonneVedette().Egal(UniChaine(controles)));
            EXPECT_TRUE(relu.DonneToutesListes(0).front()->nom.Egal(UniChaine(controles)));
        }
    }
}

} // namespace
