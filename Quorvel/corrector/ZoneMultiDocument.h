#pragma once

// One document of a folder correction as a text zone for the corrector. It
// works on the document's text itself: an edit made through the zone changes
// the text at once; the file is written only when the agent saves it. The zone
// owns its text document, so that a corrector that still holds the zone never
// sees it deleted under it.

#include <memory>

#include <QPointer>

#include "Quorvel/application-core/InterfacesTexteur.h"

class DTexteDocument;
class TexteurMultiDocument;

class ZoneMultiDocument : public InterfaceQuorvelZoneDeTexte {
public:
    ZoneMultiDocument(std::unique_ptr<DTexteDocument> document, TexteurMultiDocument *agent);
    ~ZoneMultiDocument() override;

    DTexteDocument *DonneDocument() const { return document.get(); }

    int32_t DonneDebutSelection() const override { return 0; }
    int32_t DonneFinSelection() const override { return 0; }
    UniChaine DonneIdentifiant() const override;
    // Line feeds between paragraphs, non-breaking spaces as they are.
    TexteZone DonneTexteAvecAttributs() const override;
    uint32_t DonneLongueur() const override;
    bool RemplaceDansCopie(int, int, UniChaine const &) override { return true; }
    bool TexteCorrespond(int, int, nbk::ChaineN const &) override { return true; }
    bool TexteEstEgal(int, int, nbk::ChaineN const &) override { return true; }
    // Checks that the correction is in the text: the context range of the text
    // equals the context text.
    bool AppliqueCorrection(int debut, int fin, int longueurCorrection, UniChaine const &texteContexte,
                            int debutContexte, int finContexte, bool plusieurs) override;
    void SelectionneIntervalle(int debut, int fin) override;
    bool CorrigeAvecContexte(int debut, int fin, UniChaine const &nouveauTexte, UniChaine const &texteContexte,
                             int debutContexte, int finContexte, bool plusieurs) override;
    bool RemplaceIntervalle(int debut, int fin, UniChaine const &texte);

private:
    struct SupprimeDocument {
        void operator()(DTexteDocument *document) const;
    };
    std::unique_ptr<DTexteDocument, SupprimeDocument> document;
    QPointer<TexteurMultiDocument> agent;
};
