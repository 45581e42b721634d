/*
 * Sets up, in its constructor, a mocked context whose dictionary, rule list and word lookup work
 * on test data, so that a test starts from an open dictionary and an empty list. The mock hands
 * out the real gestionnaire and alertes members, so the tested code and the test body see the same
 * objects. Member order matters: contexte is built before the objects that refer to it and
 * destroyed after them. The destructor closes the dictionaries while the members still exist.
 */
#pragma once

// What the entries' tests share: the fixture personal context with its real
// personal-dictionary controller over one dictionary file of a temporary
// folder (the fixture French module's categories: 1 common noun, 3 adjective;
// traits 111 and 112 the gender), the real alert collection with the mini
// lexicon of the alert tests, and one rule list held in memory.

#include <memory>
#include <string>

#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Quorvel/personal-documents/MotModifiable.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"
#include "libparlance/persodicts/CtrlDicoPersoMots.h"
#include "libparlance/personal/AlertesPerso.h"
#include "libparlance/personal/DicoAlertesPerso.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/DicoPersoFixture.h"
#include "libparlance/tests/persodicts/EssaisDicoPerso.h"
#include "libparlance/tests/personal/LexiqueAlertes.h"
#include "libparlance/text/GestionnaireRechercheDico.h"

namespace essais_entrees {

using ::testing::Const;
using ::testing::NiceMock;
using ::testing::ReturnRef;

inline std::string U8(UniChaine const &t)
{
    return to_string(t);
}

inline std::string U8(nbk::ChaineN const &t)
{
    return nbk::to_string(t);
}

class Entrees : public ::testing::Test {
protected:
    Entrees()
    {
        // The const and non-const overloads are separate mocked methods, and each needs its own
        // default: gMock has no built-in value for a method that returns a reference.
        ON_CALL(contexte, DonneGestionnaireRechercheDico()).WillByDefault(ReturnRef(gestionnaire));
        ON_CALL(Const(contexte), DonneGestionnaireRechercheDico()).WillByDefault(ReturnRef(gestionnaire));
        ON_CALL(contexte, DonneAlertesPerso()).WillByDefault(ReturnRef(alertes));
        ON_CALL(Const(contexte), DonneAlertesPerso()).WillByDefault(ReturnRef(alertes));
        auto r = std::make_unique<essai_alertes::RovavoAlertes>();
        // Taken before ownership moves to alertes; the raw pointer is good only as long as alertes
        // keeps the object.
        rovavo = r.get();
        alertes.MetsRovavo(std::move(r));
        contexte.dicos.MetsCreationDicoPerso(fabrique);
        contexte.prefs.MetsPermetAjoutDicoPers(true);
        contexte.prefs.PrefsLing::AjouteLanguesActives(2);
        UniChemin const chemin(UniChaine(dossier.filePath("mots.atq").toStdString(), UniChaine::kCodageUTF8));
        UniChaine message;
        // GoogleTest's fatal assertions cannot be used in a constructor, so a failure here is
        // recorded and the set-up runs on.
        EXPECT_TRUE(contexte.dicos.AjouteNouveauDicoPerso(chemin, UniChaine(u"Mots"), &ident, &message, true,
                                                          CtrlDicoPerso::CreationAvecArchive))
            << U8(message);
        UniChaine erreur;
        // The buffer is built on documentListe's own bytes, so that string must not change or go
        // away while the list may read them. As a member declared before liste, it is destroyed
        // after it.
        liste = std::make_shared<DicoAlertesPerso>(
            contexte, std::make_shared<nbk::TamponMemoire>(documentListe.data(), documentListe.size(), false),
            sortieListe, UniChaine(u"Règles"), true, false);
        // The list returned by AjouteDico replaces the one passed in and may be null, hence the
        // check before its identifier is read.
        liste = alertes.AjouteDico(liste, erreur, true);
        EXPECT_TRUE(liste) << U8(erreur);
        identListe = liste ? liste->DonneIdentifiant() : nbk::ChaineN();
    }
    ~Entrees() override { contexte.dicos.FermeTousLesDicos(); }

    // A legal French common noun, saved in the dictionary.
    MotModifiableDicoPerso Enregistre(char16_t const *forme)
    {
        MotModifiableDicoPerso mot(&contexte, ident, UniChaine(forme), 1);
        mot.MetsCateg(1);
        mot.MetsValeurDuTrait(111, true);
        UniChaine message;
        EXPECT_TRUE(contexte.dicos.EnregistreMotModifiable(mot.DonneMotMoteur(), &message)) << U8(message);
        mot.MetsEnregistray(true);
        mot.DonneMotMoteur().MetsModifiay(false);
        // The store keeps the saved record: the window goes on with a copy.
        return MotModifiableDicoPerso(mot);
    }

    fixture::StDicoPersoFixture module;
    NiceMock<fixture::ContextePersoFake> contexte;
    rdico::GestionnaireRechercheDico gestionnaire{contexte};
    AlertesPerso alertes{contexte};
    essai_alertes::RovavoAlertes *rovavo = nullptr;
    std::shared_ptr<essais::FabriqueEssai> fabrique = std::make_shared<essais::FabriqueEssai>();
    QTemporaryDir dossier;
    nbk::ChaineN ident;
    std::string documentListe = R"({"Version":100,"Nom":"Règles","GUID":"11111111-2222-3333-4444-555555555555","Alertes":[]})";
    std::shared_ptr<nbk::TamponMemoire> sortieListe = std::make_shared<nbk::TamponMemoire>(256, false);
    std::shared_ptr<DicoAlertesPerso> liste;
    nbk::ChaineN identListe;
};

} // namespace essais_entrees
