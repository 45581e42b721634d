// Saving and loading the whole catalogue with its language objects, the
// conversions of what older versions stored, the repairs after loading, and the
// comparisons of two catalogues.

#include <functional>
#include <map>
#include <memory>
#include <variant>
#include <vector>

#include <boost/property_tree/ptree.hpp>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "libcorekit/platform/Registre.h"
#include "libcorekit/settings/ConteneurPrefs.h"
#include "libcorekit/settings/PrefsGeneralesQt.h"
#include "libcorekit/settings/PrefsJson.h"
#include "libparlance/catalogue/AReglages.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/engine/EmplacementFichiers.h"
#include "libparlance/tests/catalogue/CatalogueEssai.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/FauxMoteur.h"

namespace {

using essai_catalogue::Journal;
using essai_catalogue::Langue;
using ::testing::NiceMock;
using ::testing::Return;

// The encoding is named explicitly so that an accented literal such as "Bien à vous" is decoded as
// UTF-8.
UniChaine U(char const *texte)
{
    return UniChaine(texte, UniChaine::kCodageUTF8);
}

// An empty argument gives an empty list, which a store still holds as a present value. The
// conversion cases depend on that difference between an empty list and no list.
ConteneurPrefs::ListeChaines Liste(std::initializer_list<char const *> textes)
{
    ConteneurPrefs::ListeChaines liste;
    for (char const *t : textes)
        liste.Ajoute(U(t));
    return liste;
}

// A typed store in memory, "." between the parts of a key: a value of one kind
// is never read as another, as in the stores on disk.
class ConteneurMemoire : public ConteneurPrefs {
public:
    using Valeur = std::variant<bool, int, UniChaine, ListeChaines, nbk::TamponMemoire>;

    // The setters replace both the value and its kind, so writing a text over a boolean makes
    // later boolean reads of that key fail.
    void MetsBooleen(UniChaine const &cle, bool v) override { valeurs[cle] = v; }
    void MetsEntier(UniChaine const &cle, int v) override { valeurs[cle] = v; }
    void MetsChaine(UniChaine const &cle, UniChaine const &v) override { valeurs[cle] = v; }
    void MetsTampon(UniChaine const &cle, nbk::TamponMemoire const &v) override { valeurs.insert_or_assign(cle, v); }
    void MetsListeChaines(UniChaine const &cle, ListeChaines const &v) override { valeurs[cle] = v; }
    // A getter answers false and leaves v as it was when the key is absent or holds another kind,
    // so the caller keeps its previous value.
    bool DonneEntier(UniChaine const &cle, int &v) override { return Lis(cle, v); }
    bool DonneChaine(UniChaine const &cle, UniChaine &v) override { return Lis(cle, v); }
    bool DonneBooleen(UniChaine const &cle, bool &v) override { return Lis(cle, v); }
    // A buffer can be stored and is then seen by Existe, but reading one back fails in this store.
    bool DonneTampon(UniChaine const &, nbk::TamponMemoire &) override { return false; }
    bool DonneListeChaines(UniChaine const &cle, ListeChaines &v) override { return Lis(cle, v); }
    // Looks at the key alone, whatever the kind. A text stored under a boolean key therefore
    // exists although DonneBooleen refuses it.
    bool Existe(UniChaine const &cle) const override { return valeurs.count(cle) != 0; }

    std::map<UniChaine, Valeur> valeurs;

private:
    template <typename T>
    bool Lis(UniChaine const &cle, T &v) const
    {
        // find is used because operator[] would insert an entry for a key that is merely being
        // read. The kind is tested before std::get, which throws when the variant holds another
        // type.
        auto const it = valeurs.find(cle);
        if (it == valeurs.end() || !std::holds_alternative<T>(it->second))
            return false;
        v = std::get<T>(it->second);
        return true;
    }
};

// The real catalogue of a fixture context, with a French and an English
// language object, and the context's personal folder in a temporary folder.
struct Monde {
    // The order matters. The computed folders outlive a Monde, so those of an earlier test are
    // forgotten first. The fake service must then answer with the temporary folder before the
    // catalogue is built, because building it already asks for that folder.
    Monde()
    {
        EmplacementFichiers::OublieDossiersCalcules();
        ON_CALL(services, DonneDossierDonneesItinerant())
            .WillByDefault(Return(UniChemin(dossierPersonnel.path())));
        catalogue = NouveauCatalogue();
    }
    // The temporary folder disappears with this object, so a path computed from it must not stay
    // cached for the next test.
    ~Monde() { EmplacementFichiers::OublieDossiersCalcules(); }

    // The French object is added first and the English one second, and LangueDe relies on these
    // indices 0 and 1. Both write to the same journal. Each call gives an independent catalogue
    // over the same context, which the tests use as a load target or as a reference.
    std::unique_ptr<ReglagesLing> NouveauCatalogue()
    {
        auto c = std::make_unique<ReglagesLing>(contexte);
        c->AjouteReglagesMonolingues(std::make_unique<Langue>(eLangue::Francais, "a", journal), false);
        c->AjouteReglagesMonolingues(std::make_unique<Langue>(eLangue::Anglais, "b", journal), false);
        return c;
    }

    // Keys are written with dots in the tests, while ReglagePourCle is given slashes:
    // "vigimel.exclureTexte" is looked up as "vigimel/exclureTexte". An unknown key records a
    // failure that names it and gives back null.
    Reglage *Cle(ReglagesLing const &c, char const *cle) const
    {
        std::string chemin(cle);
        for (char &car : chemin)
            if (car == '.')
                car = '/';
        Reglage *r = c.ReglagePourCle(U(chemin.c_str()));
        EXPECT_NE(r, nullptr) << cle;
        return r;
    }
    Reglage *Cle(char const *cle) const { return Cle(*catalogue, cle); }
    // The static_cast is valid because the catalogues passed here were filled with Langue objects,
    // or cloned from such a catalogue. An index past the end makes at() throw.
    Langue &LangueDe(ReglagesLing const &c, std::size_t i) const
    {
        return *static_cast<Langue *>(c.DonneReglagesMonolingues().at(i));
    }
    // The folder that the repair is expected to choose, placed below the personal folder that the
    // fake service returns.
    UniChaine DossierTravail() const { return U((dossierPersonnel.path() + "/CacheCorrecteur").toUtf8().constData()); }

    // The declaration order matters, since members are destroyed in reverse. The catalogue goes
    // first, while the journal and the context it was given still exist, then the installed
    // services before the fake they point to, and the folder last.
    QTemporaryDir dossierPersonnel;
    NiceMock<fixture::ServicesExternesFake> services;
    fixture::ServicesInstalles installes{&services};
    NiceMock<fixture::ContextePersoFake> contexte;
    Journal journal;
    std::unique_ptr<ReglagesLing> catalogue;
};

// Each case fills a store as an older version might have left it, loads it into a fresh catalogue
// and checks three settings. The store's kinds are strict, so a value under the right key but of
// the wrong kind counts as no answer.
TEST(ReglagesLingConversion, OlderStoresAreConvertedOnLoading)
{
    struct Cas {
        char const *nom;
        std::function<void(ConteneurMemoire &)> remplis;
        // The values expected after loading. A mother tongue of 0 means that the store gave
        // nothing usable, so the starting value stayed. A former "nonFrancophone" gives 8 when
        // true and 2 when false, and a current value of 0 or outside the choices gives 8.
        int langueMaternelle;
        bool exclureTexte;
        // Starts from 0 in the loop, and loading must turn 0 into 1 when the store is silent or
        // holds 0. A stored 3 is kept.
        int langueAffichage;
    };
    auto const rien = [](ConteneurMemoire &) {};
    Cas const cas[] = {
        {"empty store", rien, 0, false, 1},
        {"not a French speaker", [](ConteneurMemoire &s) { s.MetsBooleen(U("reglages.auteur.nonFrancophone"), true); },
         8, false, 1},
        {"a French speaker", [](ConteneurMemoire &s) { s.MetsBooleen(U("reglages.auteur.nonFrancophone"), false); }, 2,
         false, 1},
        {"former key of the wrong kind",
         [](ConteneurMemoire &s) { s.MetsChaine(U("reglages.auteur.nonFrancophone"), U("1")); }, 0, false, 1},
        {"mother tongue stored as 0", [](ConteneurMemoire &s) { s.MetsEntier(U("reglages.auteur.langueMaternelle"), 0); },
         8, false, 1},
        {"mother tongue out of the choices",
         [](ConteneurMemoire &s) { s.MetsEntier(U("reglages.auteur.langueMaternelle"), 77); }, 8, false, 1},
        {"a mother tongue wins over the former key",
         [](ConteneurMemoire &s) {
             // The former key alone would give 2 here, so the expected 4 shows that the current
             // key is the one followed.
             s.MetsEntier(U("reglages.auteur.langueMaternelle"), 4);
             s.MetsBooleen(U("reglages.auteur.nonFrancophone"), false);
         },
         4, false, 1},
        {"mother tongue of the wrong kind",
         [](ConteneurMemoire &s) { s.MetsChaine(U("reglages.auteur.langueMaternelle"), U("4")); }, 0, false, 1},
        {"e-mail exclusions without their switch",
         [](ConteneurMemoire &s) { s.MetsListeChaines(U("vigimel.texteAExclure"), Liste({"Cordialement"})); }, 0, true,
         1},
        {"the switch stored false stands",
         [](ConteneurMemoire &s) {
             // The list alone would turn the switch on, as in the case before. A switch that is
             // present, even false, takes precedence over that deduction.
             s.MetsListeChaines(U("vigimel.texteAExclure"), Liste({"Cordialement"}));
             s.MetsBooleen(U("vigimel.exclureTexte"), false);
         },
         0, false, 1},
        {"e-mail exclusions under the former key",
         [](ConteneurMemoire &s) { s.MetsListeChaines(U("vigimel.motsExclus"), Liste({"Cordialement"})); }, 0, true,
         1},
        {"the switch stored false stands over the former key",
         [](ConteneurMemoire &s) {
             // The same precedence when the list comes from its former key: the stored false must
             // survive the deduction made from a list found under the old name.
             s.MetsListeChaines(U("vigimel.motsExclus"), Liste({"Cordialement"}));
             s.MetsBooleen(U("vigimel.exclureTexte"), false);
         },
         0, false, 1},
        {"an empty current list wins over the former key",
         [](ConteneurMemoire &s) {
             // The current key is present, though empty, so the former list must not be consulted.
             // If it were, "Cordialement" would be loaded and would turn the switch on.
             s.MetsListeChaines(U("vigimel.texteAExclure"), Liste({}));
             s.MetsListeChaines(U("vigimel.motsExclus"), Liste({"Cordialement"}));
         },
         0, false, 1},
        {"an empty list turns nothing on",
         [](ConteneurMemoire &s) { s.MetsListeChaines(U("vigimel.texteAExclure"), Liste({})); }, 0, false, 1},
        {"a list of the wrong kind turns nothing on",
         [](ConteneurMemoire &s) { s.MetsChaine(U("vigimel.texteAExclure"), U("Cordialement")); }, 0, false, 1},
        {"the switch stored true",
         [](ConteneurMemoire &s) { s.MetsBooleen(U("vigimel.exclureTexte"), true); }, 0, true, 1},
        {"display language 0",
         [](ConteneurMemoire &s) { s.MetsEntier(U("preferences.interfaceGenerale.localeAffichage"), 0); }, 0, false,
         1},
        {"display language English",
         [](ConteneurMemoire &s) { s.MetsEntier(U("preferences.interfaceGenerale.localeAffichage"), 3); }, 0, false,
         3},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // A new catalogue for each case, so that nothing loaded by one case carries over to the
        // next.
        Monde m;
        // A store never answers for these, so start from the unanswered values.
        m.Cle("reglages.auteur.langueMaternelle")->MetsValeur(0);
        m.Cle("vigimel.exclureTexte")->MetsValeur(false);
        m.Cle("preferences.interfaceGenerale.localeAffichage")->MetsValeur(0);
        ConteneurMemoire store;
        c.remplis(store);
        m.catalogue->Deserialise(&store);
        EXPECT_EQ(m.Cle("reglages.auteur.langueMaternelle")->ValeurEntier(), c.langueMaternelle);
        EXPECT_EQ(m.Cle("vigimel.exclureTexte")->ValeurBooleen(), c.exclureTexte);
        EXPECT_EQ(m.Cle("preferences.interfaceGenerale.localeAffichage")->ValeurEntier(), c.langueAffichage);
        // The former key is read, never written back.
        ConteneurMemoire ecrit;
        m.catalogue->Serialise(&ecrit, kFiltreTous, true);
        // Existe finds the key whatever kind it was written with, where a typed read would miss
        // one written as another kind.
        EXPECT_FALSE(ecrit.Existe(U("reglages.auteur.nonFrancophone")));
        EXPECT_FALSE(ecrit.Existe(U("vigimel.motsExclus")));
    }
}

// Repeats the "not a French speaker" conversion through PrefsGeneralesQt, whose keys are written
// with slashes, to show that the former key is found in that form too.
TEST(ReglagesLingConversion, FormerKeyInTheRegistryForm)
{
    QTemporaryDir utilisateur, machine;
    // Both variables are set before the registry object is created, so that its keys live in the
    // temporary folders instead of the user's own settings.
    qputenv(nbk::registre::kVariableDossierUtilisateur, utilisateur.path().toLocal8Bit());
    qputenv(nbk::registre::kVariableDossierMachine, machine.path().toLocal8Bit());
    {
        PrefsGeneralesQt registre(u"HKEY_CURRENT_USER/Software/Brenmar/QuorvelEssai", eModeDirect,
                                  eAccesLectureEcriture);
        registre.MetsBooleen(U("reglages/auteur/nonFrancophone"), true);
        Monde m;
        // Starting from 0 makes the 8 checked below a result of the conversion and not a value
        // that was already there.
        m.Cle("reglages.auteur.langueMaternelle")->MetsValeur(0);
        m.catalogue->Deserialise(&registre);
        EXPECT_EQ(m.Cle("reglages.auteur.langueMaternelle")->ValeurEntier(), 8);
    }
    // The variables belong to the whole process. Left set, they would send later tests to folders
    // deleted at the end of this one.
    qunsetenv(nbk::registre::kVariableDossierUtilisateur);
    qunsetenv(nbk::registre::kVariableDossierMachine);
}

TEST(ReglagesLingConversion, CorrectionStateFolderIsRepaired)
{
    QTemporaryDir existant;
    struct Cas {
        char const *nom;
        // A function and not a plain value, because the missing path lies below the personal
        // folder of a Monde that the loop has yet to create.
        std::function<UniChaine(Monde const &)> stocke;
        bool repare;
    };
    Cas const cas[] = {
        {"empty", [](Monde const &) { return UniChaine(); }, true},
        {"missing on disk", [](Monde const &m) { return m.DossierTravail() + U("/disparu"); }, true},
        {"an existing folder stays", [&](Monde const &) { return U(existant.path().toUtf8().constData()); }, false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Monde m;
        // Computed once before loading, since it serves both as the stored value and as the
        // expected one when no repair takes place.
        UniChaine const stocke = c.stocke(m);
        ConteneurMemoire store;
        store.MetsChaine(U("preferences.correcteur.caches.cheminDossier"), stocke);
        m.catalogue->Deserialise(&store);
        EXPECT_EQ(m.Cle("preferences.correcteur.caches.cheminDossier")->ValeurChaine(),
                  c.repare ? m.DossierTravail() : stocke);
    }
}

TEST(ReglagesLingConversion, UnknownPersonalFolderKeepsTheStoredFolder)
{
    Monde m;
    // The catalogue's defaults already asked for the folder: forget it, so that
    // loading asks again and fails.
    EmplacementFichiers::OublieDossiersCalcules();
    // This expectation replaces the answer set up by Monde's constructor. The empty path stands
    // for an unknown folder, and any number of requests is accepted, while the alert on the next
    // line must be raised exactly once.
    EXPECT_CALL(m.services, DonneDossierDonneesItinerant()).WillRepeatedly(Return(UniChemin()));
    EXPECT_CALL(m.services, AlerteParDeleguay(::testing::_)).Times(1);
    ConteneurMemoire store;
    store.MetsChaine(U("preferences.correcteur.caches.cheminDossier"), U("/nulle/part"));
    // A second, unrelated setting shows that loading carries on with the other values when the
    // folder cannot be determined.
    store.MetsEntier(U("reglages.auteur.langueMaternelle"), 4);
    EXPECT_NO_THROW(m.catalogue->Deserialise(&store));
    EXPECT_EQ(m.Cle("preferences.correcteur.caches.cheminDossier")->ValeurChaine(), U("/nulle/part"));
    EXPECT_EQ(m.Cle("reglages.auteur.langueMaternelle")->ValeurEntier(), 4);
}

// Gives the catalogue and both language objects values other than their
// defaults, and values the repairs leave alone.
void Change(Monde &m, ReglagesLing &c, QString const &dossierExistant)
{
    // 4 is among the choices. A value such as 77 would be turned into 8 on loading, and the round
    // trip could then not give back what was saved.
    m.Cle(c, "reglages.auteur.langueMaternelle")->MetsValeur(4);
    m.Cle(c, "preferences.interfaceGenerale.localeAffichage")->MetsValeur(2);
    // The folder must exist on disk, or loading would replace it with the default one and the two
    // catalogues would differ.
    m.Cle(c, "preferences.correcteur.caches.cheminDossier")->MetsValeur(U(dossierExistant.toUtf8().constData()));
    m.Cle(c, "vigimel.exclureTexte")->MetsValeur(true);
    // The accented letter checks that each store keeps text outside ASCII.
    m.Cle(c, "vigimel.texteAExclure")->MetsValeur(std::vector<UniChaine>{U("Bien à vous"), U("--")});
    // The "=", "&" and ";" must come through each store as ordinary characters of one text value.
    m.Cle(c, "dicoPerso.chaineDicoPerso")->MetsValeur(U("Chemin=/d/a.atq&Actif=1;"));
    m.Cle(c, "reglages.general.retourDeChariotEstFinDePhrase")->MetsValeur(true);
    m.Cle(c, "reglages.style.repetitions.empan")->MetsValeur(2);
    // One setting changes in each language object, so losing either object in a store shows up in
    // the comparison.
    m.LangueDe(c, 0).reglagePonctuation->MetsValeur(true);
    m.LangueDe(c, 1).horsArbre->MetsValeur(true);
}

// Each case saves a changed catalogue and loads it into a fresh one through one kind of store. The
// two must then be equal, language objects included.
TEST(ReglagesLingAllerRetour, WholeCatalogueThroughEveryStore)
{
    QTemporaryDir dossier, utilisateur, machine;
    qputenv(nbk::registre::kVariableDossierUtilisateur, utilisateur.path().toLocal8Bit());
    qputenv(nbk::registre::kVariableDossierMachine, machine.path().toLocal8Bit());
    struct Cas {
        char const *nom;
        // Saves the catalogue, then loads it into the other.
        std::function<void(ReglagesLing const &, ReglagesLing &)> allerRetour;
    };
    UniChemin const fichier(dossier.filePath("Prefs.json"));
    Cas const cas[] = {
        {"JSON file",
         [&](ReglagesLing const &source, ReglagesLing &cible) {
             // Writing and reading use separate objects, so the values can pass only through the
             // file.
             PrefsJson ecriture(fichier);
             source.Serialise(&ecriture, kFiltreTous, true);
             // A failed ASSERT leaves just this lambda. The loop still goes on to compare the two
             // catalogues.
             ASSERT_TRUE(ecriture.Ecris());
             PrefsJson lecture(fichier);
             ASSERT_TRUE(lecture.Lis());
             cible.Deserialise(&lecture);
         }},
        {"registry, direct",
         [](ReglagesLing const &source, ReglagesLing &cible) {
             // In direct mode the values are saved and loaded without a call to Ecris or Lis. The
             // separate "Direct" subkey keeps them apart from those of the cached case.
             PrefsGeneralesQt ecriture(u"HKEY_CURRENT_USER/Software/Brenmar/QuorvelEssai/Direct", eModeDirect,
                                       eAccesLectureEcriture);
             source.Serialise(&ecriture, kFiltreTous, true);
             PrefsGeneralesQt lecture(u"HKEY_CURRENT_USER/Software/Brenmar/QuorvelEssai/Direct", eModeDirect,
                                      eAccesLecture);
             cible.Deserialise(&lecture);
         }},
        {"registry, cached",
         [](ReglagesLing const &source, ReglagesLing &cible) {
             PrefsGeneralesQt ecriture(u"HKEY_CURRENT_USER/Software/Brenmar/QuorvelEssai", eModeAdaptateurs,
                                       eAccesLectureEcriture);
             source.Serialise(&ecriture, kFiltreTous, true);
             // Unlike the direct case, this mode has Ecris called once everything is saved, and
             // Lis called before anything is loaded.
             ASSERT_TRUE(ecriture.Ecris());
             PrefsGeneralesQt lecture(u"HKEY_CURRENT_USER/Software/Brenmar/QuorvelEssai", eModeAdaptateurs,
                                      eAccesLecture);
             ASSERT_TRUE(lecture.Lis());
             cible.Deserialise(&lecture);
         }},
        {"property tree",
         [](ReglagesLing const &source, ReglagesLing &cible) {
             boost::property_tree::ptree arbre;
             source.Serialise(arbre, false);
             cible.Deserialise(arbre);
         }},
        {"JSON text",
         [](ReglagesLing const &source, ReglagesLing &cible) { cible.DeserialiseDeJSON(source.SerialiseEnJSON()); }},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Monde m;
        Change(m, *m.catalogue, dossier.path());
        std::unique_ptr<ReglagesLing> relu = m.NouveauCatalogue();
        // The two catalogues must differ beforehand. Otherwise a store that carried nothing at all
        // would pass the checks below.
        ASSERT_FALSE(relu->Egal(*m.catalogue));
        c.allerRetour(*m.catalogue, *relu);
        std::vector<Reglage *> differents;
        EXPECT_EQ(relu->CalculeChgmtReglages(*m.catalogue, &differents), 0u);
        // The count alone would not tell which setting was lost, so each differing node is
        // reported by its key.
        for (Reglage *r : differents)
            ADD_FAILURE() << "differs after the round trip: " << QString(r->DonneCle(u'.')).toStdString();
        EXPECT_TRUE(relu->Egal(*m.catalogue));
        // Read directly from the language objects, so these two checks hold even if the
        // comparisons overlooked such objects.
        EXPECT_TRUE(m.LangueDe(*relu, 0).reglagePonctuation->ValeurBooleen());
        EXPECT_TRUE(m.LangueDe(*relu, 1).horsArbre->ValeurBooleen());
    }
    qunsetenv(nbk::registre::kVariableDossierUtilisateur);
    qunsetenv(nbk::registre::kVariableDossierMachine);
}

TEST(ReglagesLingAllerRetour, DamagedJsonFileChangesNothing)
{
    QTemporaryDir dossier;
    Monde m;
    Change(m, *m.catalogue, dossier.path());
    UniChemin const fichier(dossier.filePath("Prefs.json"));
    {
        // The writer goes out of scope before the file is opened again, and the bytes read back
        // are the complete text from which the damaged versions are cut.
        PrefsJson ecriture(fichier);
        m.catalogue->Serialise(&ecriture, kFiltreTous, true);
        ASSERT_TRUE(ecriture.Ecris());
    }
    QFile f(dossier.filePath("Prefs.json"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray const complet = f.readAll();
    f.close();
    struct Cas {
        char const *nom;
        QByteArray octets;
    };
    QByteArray abime = complet;
    // Puts a stray number after the key, where JSON expects a colon, so the text keeps its full
    // length but no longer parses.
    abime.replace("\"prefs\"", "\"prefs\" 12");
    Cas const cas[] = {
        {"truncated in the middle", complet.left(complet.size() / 2)},
        {"one byte short", complet.left(complet.size() - 2)},
        {"damaged", abime},
        {"empty", QByteArray()},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        // Truncate removes the previous case's bytes. A shorter text would otherwise be followed
        // by the tail of the longer one.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.octets);
        // Closing flushes the bytes to disk before PrefsJson reads the same path, and lets the
        // same QFile be opened again by the next case.
        f.close();
        std::unique_ptr<ReglagesLing> relu = m.NouveauCatalogue();
        std::unique_ptr<ReglagesLing> temoin = m.NouveauCatalogue();
        PrefsJson lecture(fichier);
        EXPECT_FALSE(lecture.Lis());
        // What the failed read kept is loaded; nothing else moves.
        relu->Deserialise(&lecture);
        temoin->Deserialise(&lecture);
        EXPECT_TRUE(relu->Egal(*temoin));
    }
}

TEST(ReglagesLingComparaison, CopiesLanguageObjectsAndOtherSets)
{
    Monde m;
    // Clone gives back a pointer to the base class whose object the caller owns, hence the cast
    // and the unique_ptr.
    std::unique_ptr<ReglagesLing> copie(static_cast<ReglagesLing *>(m.catalogue->Clone()));
    EXPECT_TRUE(m.catalogue->Egal(*copie));
    std::vector<Reglage *> changes;
    EXPECT_EQ(m.catalogue->CalculeChgmtReglages(*copie, &changes), 0u);
    EXPECT_TRUE(changes.empty());

    // One language object of the copy changes one setting.
    Langue &langueCopie = m.LangueDe(*copie, 1);
    langueCopie.horsArbre->MetsValeur(true);
    // Equality is asked in both directions, so a comparison that looked at just one side's
    // language objects would be caught.
    EXPECT_FALSE(m.catalogue->Egal(*copie));
    EXPECT_FALSE(copie->Egal(*m.catalogue));
    unsigned int const impact = copie->CalculeChgmtReglages(*m.catalogue, &changes);
    EXPECT_NE(impact, 0u);
    // Bit 0x40 is what the end of this test expects for sets that differ in shape. A changed value
    // inside matching language objects must not raise it.
    EXPECT_EQ(impact & 0x40u, 0u);
    // The list holds nodes of the catalogue on which the method is called, here the copy, and not
    // those of its argument.
    EXPECT_EQ(changes, std::vector<Reglage *>{langueCopie.horsArbre});

    // A shared setting and a language setting: both nodes, the shared one first.
    changes.clear();
    Reglage *partage = m.Cle(*copie, "reglages.general.retourDeChariotEstFinDePhrase");
    // The value is inverted, not set to a constant, so that it differs from the source whatever
    // the default is.
    partage->MetsValeur(!partage->ValeurBooleen());
    copie->CalculeChgmtReglages(*m.catalogue, &changes);
    // horsArbre still differs from the earlier step, which is why both nodes are expected here.
    EXPECT_EQ(changes, (std::vector<Reglage *>{partage, langueCopie.horsArbre}));

    // Another number of language objects.
    auto seul = std::make_unique<ReglagesLing>(m.contexte);
    seul->AjouteReglagesMonolingues(std::make_unique<Langue>(eLangue::Francais, "a", m.journal), false);
    std::unique_ptr<ReglagesLing> deux = m.NouveauCatalogue();
    EXPECT_FALSE(deux->Egal(*seul));
    // Two language objects against one. The mask leaves the other impact bits free, and null is
    // accepted when the list of changed nodes is not wanted.
    EXPECT_EQ(deux->CalculeChgmtReglages(*seul, nullptr) & 0x40u, 0x40u);

    // A plain settings set.
    ReglagesMonolinguesNeutres neutre(eLangue::Francais);
    EXPECT_FALSE(m.catalogue->Egal(neutre));
    EXPECT_EQ(m.catalogue->CalculeChgmtReglages(neutre, nullptr) & 0x40u, 0x40u);
}

TEST(ReglagesLingJSON, DefaultsThenWhatTheTextGives)
{
    Monde m;
    std::unique_ptr<ReglagesLing> defauts = m.NouveauCatalogue();
    defauts->ReglagesDeDefaut();
    // The expected state is built by hand: the defaults, then the two values that the text
    // supplies.
    std::unique_ptr<ReglagesLing> attendu(static_cast<ReglagesLing *>(defauts->Clone()));
    m.Cle(*attendu, "reglages.style.repetitions.empan")->MetsValeur(2);
    m.LangueDe(*attendu, 0).reglagePonctuation->MetsValeur(true);

    // Moves two settings off their expected values. The text does not mention the first, so it
    // must come back through the defaults, while the second must end at the 2 given by the text.
    auto change = [&m] {
        m.Cle("reglages.general.retourDeChariotEstFinDePhrase")->MetsValeur(
            !m.Cle("reglages.general.retourDeChariotEstFinDePhrase")->ValeurBooleen());
        m.Cle("reglages.style.repetitions.empan")->MetsValeur(0);
    };
    change();
    // Numbers and booleans are given as quoted text in this format. The language object's setting
    // is reached through "fr" and then the name "a" that the object was created with.
    m.catalogue->MetsReglagesLingJSON(
        U(R"({"reglages":{"style":{"repetitions":{"empan":"2"}}},"fr":{"a":{"ponctuation":"true"}}})"));
    std::vector<Reglage *> differents;
    EXPECT_EQ(m.catalogue->CalculeChgmtReglages(*attendu, &differents), 0u);
    for (Reglage *r : differents)
        ADD_FAILURE() << "differs: " << QString(r->DonneCle(u'.')).toStdString();

    // Text that does not parse: the parser's error, the settings at their defaults.
    for (char const *abime : {"", "{\"reglages\":", "{\"reglages\":{\"style\"", "[1,"}) {
        SCOPED_TRACE(abime);
        // The valid text above set this to true. It is put back by hand, so the comparison with
        // defauts rests on the settings that change() moves.
        m.LangueDe(*m.catalogue, 0).reglagePonctuation->MetsValeur(false);
        change();
        EXPECT_ANY_THROW(m.catalogue->MetsReglagesLingJSON(U(abime)));
        EXPECT_TRUE(m.catalogue->Egal(*defauts));
    }
}

// A language object that records the caller's settings it is given.
class LangueReglagesAppelant : public Langue {
public:
    using Langue::Langue;
    void AssigneReglagesLibQorv(AReglages const *reglages) override
    {
        // The note goes into the journal shared with the other language object, which gives the
        // order of calls across both. The list recus keeps the pointer that this one received.
        Note("AssigneReglagesLibQorv");
        recus.push_back(reglages);
    }
    // The pointers are kept for comparison and are not owned. They refer to a local variable of
    // the test.
    std::vector<AReglages const *> recus;
};

TEST(ReglagesLingLibQorv, SecondFlagThenEveryLanguageObject)
{
    for (bool rapide : {false, true}) {
        SCOPED_TRACE(rapide);
        NiceMock<fixture::ContextePersoFake> contexte;
        Journal journal;
        ReglagesLing catalogue(contexte);
        auto fr = std::make_unique<LangueReglagesAppelant>(eLangue::Francais, "a", journal);
        auto en = std::make_unique<LangueReglagesAppelant>(eLangue::Anglais, "b", journal);
        // The raw pointers are taken before the objects are moved into the catalogue, which owns
        // them from then on.
        LangueReglagesAppelant *pfr = fr.get(), *pen = en.get();
        catalogue.AjouteReglagesMonolingues(std::move(fr), false);
        catalogue.AjouteReglagesMonolingues(std::move(en), false);
        // Starting from the opposite value forces the assignment to change the flag in both passes
        // of the loop.
        catalogue.MetsReglRapideAlertes(!rapide);
        // Drops whatever the set-up noted, so that the journal compared below holds just the calls
        // made by the assignment.
        journal.clear();
        AReglages reglages;
        reglages.reglRapideAlertes = rapide;
        catalogue.AssigneReglagesLibQorv(&reglages);
        EXPECT_EQ(catalogue.ReglRapideAlertes(), rapide);
        // The language objects are called in the order in which they were added.
        EXPECT_EQ(journal, (Journal{"a.AssigneReglagesLibQorv", "b.AssigneReglagesLibQorv"}));
        EXPECT_EQ(pfr->recus, std::vector<AReglages const *>{&reglages});
        EXPECT_EQ(pen->recus, std::vector<AReglages const *>{&reglages});
        // Nothing to take.
        catalogue.AssigneReglagesLibQorv(nullptr);
        EXPECT_EQ(catalogue.ReglRapideAlertes(), rapide);
        // Still the two entries of the first call: a null pointer reaches neither the flag nor the
        // language objects.
        EXPECT_EQ(journal.size(), 2u);
    }
}

} // namespace
