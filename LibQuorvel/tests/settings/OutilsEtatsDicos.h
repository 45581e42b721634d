#pragma once

// What the state files' tests add to the dictionary folders' helpers: word
// dictionaries and alert-rule lists made by the real engines at files of the
// temporary folder and left loaded, and state files written byte by byte.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "LibQuorvel/tests/settings/OutilsDicosPersos.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"
#include "libparlance/persodicts/CtrlDicoPersoMots.h"
#include "libparlance/persodicts/DicoPerso.h"
#include "libparlance/personal/AlertePerso.h"
#include "libparlance/personal/AlertesPerso.h"
#include "libparlance/personal/DicoAlertesPerso.h"
#include "libparlance/personal/DicoPrefUtilisateur.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/readers/FusionInfosDicos.h"

namespace essaisreglages {

class ServiceDicosPersos : public DicosPersos {
protected:
    // Unloads every dictionary and list (their files stay), as at the end of a run.
    void DechargeTout() { ASSERT_TRUE(Service::DechargeDicosPersos(trace, Contexte(), dicoperso::MasqueTousLesDicos)); }

    // A new word dictionary at that file of the temporary folder, loaded, with
    // the words saved into it; its identifier.
    nbk::ChaineN NouveauDicoMots(std::string const &fichier, char16_t const *nom, std::vector<Mot> const &mots)
    {
        nbk::ChaineN ident;
        UniChaine message;
        EXPECT_TRUE(Ctrl().AjouteNouveauDicoPerso(Chemin(fichier.c_str()), UniChaine(nom), &ident, &message, true,
                                                  CtrlDicoPerso::CreationSansArchive))
            << to_string(message);
        if (!ident.EstVide())
            AjouteMotsOuverts(ident, mots);
        return ident;
    }
    // Opens a dictionary file that exists (copied, merged).
    nbk::ChaineN OuvreDicoMots(UniChemin const &chemin)
    {
        nbk::ChaineN ident;
        UniChaine message;
        EXPECT_TRUE(Ctrl().AjouteDicoPersoExistant(chemin, &ident, &message)) << to_string(message);
        return ident;
    }

    // A new alert-rule list at that file of the temporary folder, loaded, with
    // one check rule per trigger (French for 2, English for 4), written.
    nbk::ChaineN NouvelleListeAlertes(std::string const &fichier, char16_t const *identifiant,
                                      std::vector<std::pair<char16_t const *, uint32_t>> const &declencheurs)
    {
        nbk::ChaineN const ident(identifiant);
        DicoPrefUtilisateur const document(Contexte(), Chemin(fichier.c_str()), ident, false, true, true);
        UniChaine erreur;
        std::shared_ptr<DicoAlertesPerso> const dico = Alertes().AjouteDico(document, erreur, true, true);
        EXPECT_NE(dico, nullptr) << to_string(erreur);
        if (dico == nullptr)
            return {};
        int n = 0;
        for (auto const &[declencheur, langue] : declencheurs) {
            auto regle = AlertePerso::CreeAlertePerso();
            regle->MetsIdUnique(nbk::ChaineN(to_string(ident) + "-" + std::to_string(++n), nbk::ChaineN::kCodageUTF8));
            regle->MetsType(kTypeAlertePersoVerification);
            regle->MetsDeclencheur(nullptr, nbk::ChaineN(declencheur), langue);
            regle->MetsTitre(Contexte(), nbk::ChaineN(u"À vérifier"));
            regle->MetsExplication(nbk::ChaineN(u"Mot à éviter dans nos rapports."));
            EXPECT_TRUE(Alertes().AjouteAlerteDansDico(regle, dico));
        }
        return dico->DonneIdentifiant();
    }

    static bool ActifMots(nbk::ChaineN const &ident)
    {
        return Ctrl().AInfoAttributDicoPerso(ident, CtrlDicoPerso::AttributActif);
    }
    static bool ActiveAlertes(nbk::ChaineN const &ident)
    {
        std::shared_ptr<DicoAlertesPerso> const dico = Alertes().DonneDico(ident);
        EXPECT_NE(dico, nullptr);
        return dico != nullptr && dico->EstActif();
    }

    // A path of the temporary folder as the service takes it.
    std::filesystem::path P(char const *nom) const { return std::filesystem::path(dossier.filePath(nom).toStdString()); }

};

// The bytes of a state file: a version, a count, then the entries as given
// (each an identifier's bytes, its zero and a flag byte unless told otherwise).
inline std::string OctetsEntier(uint64_t valeur, int largeur)
{
    std::string s;
    for (int i = 0; i < largeur; ++i)
        s.push_back(static_cast<char>((valeur >> (8 * i)) & 0xFF));
    return s;
}
inline std::string Entree(std::string const &identifiant, char drapeau)
{
    return identifiant + std::string(1, '\0') + std::string(1, drapeau);
}
inline std::string FichierEtats(std::vector<std::pair<std::string, char>> const &entrees, int32_t version = 1)
{
    std::string s = OctetsEntier(static_cast<uint32_t>(version), 4) + OctetsEntier(entrees.size(), 8);
    for (auto const &[identifiant, drapeau] : entrees)
        s += Entree(identifiant, drapeau);
    return s;
}

} // namespace essaisreglages
