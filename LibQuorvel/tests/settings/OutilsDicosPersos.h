#pragma once

// What the tests of the personal-dictionary folders share: folders in a
// temporary folder, word dictionaries and alert-rule lists written there by
// the real engines' own writers (the controller of the real context, its
// personal alerts), then reopened and edited by them to build the versions
// of two devices.

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <sstream>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <sys/resource.h>

#include "LibQuorvel/tests/settings/OutilsReglages.h"
#include "libcorekit/foundation/Fichier.h"
#include "libcorekit/foundation/FichierAvecTampon.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"
#include "libparlance/persodicts/CtrlDicoPersoMots.h"
#include "libparlance/persodicts/DicoPerso.h"
#include "libparlance/personal/AlertePerso.h"
#include "libparlance/personal/AlertesPerso.h"
#include "libparlance/personal/DicoAlertesPerso.h"
#include "libparlance/personal/PrefsLing.h"

namespace essaisreglages {

namespace fs = std::filesystem;
using Diff = Service::DiffDicoPerso;
using eChangement = Service::eChangementDico;

// A word and the language it is added in.
struct Mot {
    char16_t const *forme;
    eLangue langue;
};
inline Mot Fr(char16_t const *forme)
{
    return {forme, eLangue::Francais};
}
inline Mot En(char16_t const *forme)
{
    return {forme, eLangue::Anglais};
}

// One rule of an alert-rule list: its identifier, trigger and correction.
struct Regle {
    std::string id;
    std::string declencheur;
    std::string correction;
};

class DicosPersos : public ServiceReglages {
protected:
    void SetUp() override
    {
        ServiceReglages::SetUp();
        PrefsLingPub &prefs = Contexte().DonnePrefs();
        permetMots = prefs.OnPermetAjoutDicoPers();
        permetAlertes = prefs.OnPermetAjoutDicoAlerte();
        prefs.MetsPermetAjoutDicoPers(true);
        prefs.MetsPermetAjoutDicoAlerte(true);
        racine = fs::path(dossier.path().toStdString());
        Service::DechargeDicosPersos(trace, Contexte(), dicoperso::MasqueTousLesDicos);
        JournalGlog::Instance().Vide();
    }
    void TearDown() override
    {
        Service::DechargeDicosPersos(trace, Contexte(), dicoperso::MasqueTousLesDicos);
        PrefsLingPub &prefs = Contexte().DonnePrefs();
        prefs.MetsPermetAjoutDicoPers(permetMots);
        prefs.MetsPermetAjoutDicoAlerte(permetAlertes);
        ServiceReglages::TearDown();
    }

    static CtrlDicoPerso &Ctrl() { return Contexte().DonneCtrlDicoPerso(); }
    static AlertesPerso &Alertes() { return Contexte().DonneAlertesPerso(); }

    // A new folder under the temporary folder.
    fs::path Dossier(std::string const &nom) const
    {
        fs::path const chemin = racine / nom;
        fs::create_directories(chemin);
        return chemin;
    }

    static std::string Octets(fs::path const &chemin)
    {
        std::ifstream f(chemin, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    static void EcrisOctets(fs::path const &chemin, std::string const &octets)
    {
        std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
        f.write(octets.data(), static_cast<std::streamsize>(octets.size()));
    }
    static std::string Octets(std::shared_ptr<nbk::FluxSortie> const &sortie)
    {
        auto const *tampon = dynamic_cast<nbk::TamponMemoire const *>(sortie.get());
        if (tampon == nullptr || tampon->Taille() == 0)
            return {};
        return std::string(reinterpret_cast<char const *>(tampon->PreteDonneesBrutes()), tampon->Taille());
    }
    static std::shared_ptr<nbk::TamponMemoire> Tampon(std::string const &octets)
    {
        auto tampon = std::make_shared<nbk::TamponMemoire>(octets.size() + 1);
        if (!octets.empty())
            tampon->Mets(octets.data(), octets.size());
        tampon->PositionneAuDebut();
        return tampon;
    }
    // A path as the service's lines quote it.
    static std::string Cite(fs::path const &chemin)
    {
        std::ostringstream flux;
        flux << std::quoted(chemin.string());
        return flux.str();
    }
    static std::string Id(nbk::ChaineN const &identifiant) { return nbk::to_string(identifiant); }
    static nbk::ChaineN N(std::string const &texte) { return nbk::ChaineN(texte, nbk::ChaineN::kCodageUTF8); }

    // Adds the words to the open dictionary through the controller's editor.
    static void AjouteMotsOuverts(nbk::ChaineN const &ident, std::vector<Mot> const &mots)
    {
        for (Mot const &m : mots) {
            nbk::ListeC<rdico::MotPourAjoutDuCorrecteur> propositions;
            propositions.Ajoute(rdico::MotPourAjoutDuCorrecteur(UniChaine(m.forme), m.langue, nullptr));
            nbk::ListeC<CtrlDicoPerso::MotModifiableDicoPerso> const nouveaux = Ctrl().NouveauxMots(propositions, ident);
            ASSERT_EQ(nouveaux.Taille(), 1u) << to_string(UniChaine(m.forme));
            UniChaine raison;
            ASSERT_TRUE(Ctrl().EnregistreMotModifiable(nouveaux[0], &raison)) << to_string(raison);
        }
    }

    // A new word dictionary of that name holding the words, written by the
    // controller into the folder under its identifier; closed again.
    nbk::ChaineN CreeDicoMots(fs::path const &dans, char16_t const *nom, std::vector<Mot> const &mots)
    {
        rdico::FluxDicoPerso flux;
        auto const sortie = std::make_shared<nbk::TamponMemoire>(256);
        flux.sortieBinaire = sortie;
        nbk::ChaineN ident;
        UniChaine message;
        EXPECT_TRUE(Ctrl().AjouteNouveauDicoPerso(flux, UniChaine(nom), &ident, &message)) << to_string(message);
        AjouteMotsOuverts(ident, mots);
        EcrisOctets(dans / Id(ident), Octets(sortie));
        EXPECT_TRUE(Ctrl().SupprimeDico(ident, false));
        Ctrl().OublieModifications();
        return ident;
    }

    // The dictionary file reopened by the controller, the words added, and
    // written back (to the same file, or to the file of that name in another
    // folder).
    void AjouteMots(fs::path const &source, std::vector<Mot> const &mots, fs::path const &destination = {})
    {
        rdico::FluxDicoPerso flux;
        flux.entreeBinaire = std::make_shared<nbk::FichierAvecTampon>(
            UniChemin(source.string(), UniChaine::kCodageUTF8), nbk::Fichier::kLecture, 1 << 20,
            nbk::Fichier::kCodageUTF8, false);
        auto const sortie = std::make_shared<nbk::TamponMemoire>(256);
        flux.sortieBinaire = sortie;
        nbk::ChaineN ident;
        UniChaine message;
        ASSERT_TRUE(Ctrl().AjouteDicoPersoExistant(flux, &ident, &message, false)) << to_string(message);
        AjouteMotsOuverts(ident, mots);
        flux.entreeBinaire.reset();
        EcrisOctets(destination.empty() ? source : destination, Octets(sortie));
        EXPECT_TRUE(Ctrl().SupprimeDico(ident, false));
        Ctrl().OublieModifications();
    }

    // The forms of an open word dictionary, sorted.
    static std::vector<std::string> Formes(nbk::ChaineN const &ident)
    {
        nbk::ListeC<CtrlDicoPerso::MotDicoPerso> mots;
        Ctrl().DonneListeMotsDicoPerso(mots, ident);
        std::vector<std::string> formes;
        for (CtrlDicoPerso::MotDicoPerso const &m : mots)
            formes.push_back(to_string(m.Forme()));
        std::sort(formes.begin(), formes.end());
        return formes;
    }
    static std::set<std::string> Ouverts()
    {
        nbk::ListeC<nbk::ChaineN> ouverts;
        Ctrl().ListeDicosPersosOuverts(ouverts);
        std::set<std::string> ids;
        for (nbk::ChaineN const &i : ouverts)
            ids.insert(Id(i));
        return ids;
    }

    // The JSON document of an alert-rule list as a host would hand it in.
    static std::string DocumentAlertes(std::string const &guid, std::string const &nom,
                                       std::vector<Regle> const &regles)
    {
        std::string alertes;
        for (Regle const &r : regles) {
            if (!alertes.empty())
                alertes += ",";
            alertes += R"({"IdUnique":")" + r.id + R"(","DeclencheurTexte":")" + r.declencheur +
                       R"(","Message":"E","Type":3,"Titre":"t","Casse":0,"Langue":2,"Variantes":{"Tout":true},)"
                       R"("Flexions":{"Tout":true},"CorrectionTexte":")" +
                       r.correction + R"("})";
        }
        return R"({"Version":100,"VersionQuorvel":"12.1.1397","Nom":")" + nom + R"(","GUID":")" + guid +
               R"(","Alertes":[)" + alertes + "]}";
    }
    // The list read by the personal alerts and written by them into the
    // folder under its identifier; unloaded again.
    nbk::ChaineN CreeListeAlertes(fs::path const &dans, std::string const &guid, std::string const &nom,
                                  std::vector<Regle> const &regles)
    {
        auto const entree = Tampon(DocumentAlertes(guid, nom, regles));
        auto const sortie = std::make_shared<nbk::TamponMemoire>(256);
        UniChaine erreur;
        std::shared_ptr<DicoAlertesPerso> const dico =
            Alertes().AjouteDico(entree, sortie, UniChaine(), erreur, true, true, false);
        EXPECT_NE(dico, nullptr) << to_string(erreur);
        if (dico == nullptr)
            return {};
        nbk::ChaineN const ident = dico->DonneIdentifiant();
        EcrisOctets(dans / Id(ident), Octets(sortie));
        Alertes().SupprimeDico(dico);
        Alertes().OublieModifications();
        return ident;
    }
    // The triggers of a loaded list, sorted.
    static std::vector<std::string> Declencheurs(nbk::ChaineN const &ident)
    {
        std::vector<std::string> d;
        std::shared_ptr<DicoAlertesPerso> const dico = Alertes().DonneDico(ident);
        if (dico == nullptr)
            return d;
        for (auto const &alerte : dico->DonneAlertes())
            d.push_back(nbk::to_string(alerte->DonneDeclencheurTexte()));
        std::sort(d.begin(), d.end());
        return d;
    }

    // Runs f while no file may grow past limite bytes: a disk that fills up
    // in the middle of a write, whoever runs the test (root included).
    template <class F>
    static auto AvecDisquePlein(rlim_t limite, F &&f)
    {
        rlimit avant{};
        EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &avant), 0);
        rlimit petite = avant;
        petite.rlim_cur = limite;
        auto const signal = std::signal(SIGXFSZ, SIG_IGN);
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &petite), 0);
        auto resultat = f();
        ::setrlimit(RLIMIT_FSIZE, &avant);
        std::signal(SIGXFSZ, signal);
        return resultat;
    }

    // The names of the files of a folder (every entry), sorted.
    static std::vector<std::string> Noms(fs::path const &d)
    {
        std::vector<std::string> noms;
        std::error_code erreur;
        for (fs::directory_iterator it(d, erreur); !erreur && it != fs::directory_iterator(); it.increment(erreur))
            noms.push_back(it->path().filename().string());
        std::sort(noms.begin(), noms.end());
        return noms;
    }

    fs::path racine;
    bool permetMots = false;
    bool permetAlertes = false;
};

} // namespace essaisreglages
