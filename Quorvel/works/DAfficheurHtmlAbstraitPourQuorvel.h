#pragma once

// The program's HTML viewer as its windows hold it: the web kit's viewer
// interface and the find-bar client, plus the selection state that the page
// scripts report (the word under the selection, its block, its offset there, a
// fragment and a language) and the few switches of this program. Every window
// makes one with CreeAfficheurHtml and reaches its widget and its signals
// through PreteMoiEnWidget.
//
// GUI thread only.

#include <memory>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChaine.h"
#include "libnetkit/viewer/DAfficheurHtmlAbstrait.h"

class QWidget;
class WidgetRechercheAbstrait;

// Whatever a viewer may hand along with its selection; none yet.
class ObjetComplementaireAfficheur {
public:
    virtual ~ObjetComplementaireAfficheur() = default;
};

class DAfficheurHtmlAbstraitPourQuorvel : public virtual DAfficheurHtmlAbstrait {
public:
    ~DAfficheurHtmlAbstraitPourQuorvel() override;

    // The block around the last reported selection and the selection's offset
    // in it, in UTF-16 units; empty and 0 before any report.
    virtual UniChaine DonneContexteSelection() const = 0;
    virtual int DonnePositionSelection() const = 0;
    // The word the page marked around the selection (empty when none): taken
    // as the selected word directly.
    virtual UniChaine DonneFragmentSelection() const = 0;
    // French for exactly "fr", English for exactly "en", else invalid.
    virtual eLangue DonneLangueSelection() const = 0;
    virtual std::unique_ptr<ObjetComplementaireAfficheur> DonneObjetComplementaire() const = 0;
    // The page's selection as a text to hand back to MetsSelectionPourDOM later;
    // the windows keep it in their navigation states.
    virtual UniChaine DonneSelectionPourDOM() const = 0;
    virtual void MetsMenuSelectionPermis(bool permis) = 0;
    virtual void MetsIndicateurHote(bool hote) = 0;
    // Gives the page back a selection it reported; nothing for an empty text.
    virtual void MetsSelectionPourDOM(UniChaine const &etat) = 0;

protected:
    DAfficheurHtmlAbstraitPourQuorvel() = default;
    DAfficheurHtmlAbstraitPourQuorvel(DAfficheurHtmlAbstraitPourQuorvel const &) = default;
    DAfficheurHtmlAbstraitPourQuorvel &operator=(DAfficheurHtmlAbstraitPourQuorvel const &) = default;
};

// A new viewer, child of parent, with its find widget (null allowed); null only
// when it cannot be made.
DAfficheurHtmlAbstraitPourQuorvel *CreeAfficheurHtml(QWidget *parent, WidgetRechercheAbstrait *widgetRecherche);
