#pragma once

// The customer-service pages of the product's web site: the help centre and its
// frequently asked questions, comments and suggestions, the user guide and the
// use of the product with other software. The forms' addresses carry a query
// string describing the user's system, and those pages open only after the
// user's consent (which the user may ask to be remembered under a key). Also
// the maker's office contact block. Made by CreerObjet; GUI thread only.

#include "libappgui/ExportAppgui.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChaine.h"

class LIBAPPGUI_EXPORT ServiceALaClientele {
public:
    ServiceALaClientele() = default;
    ServiceALaClientele(ServiceALaClientele const &) = default;
    ServiceALaClientele &operator=(ServiceALaClientele const &) = default;
    virtual ~ServiceALaClientele();

    // The implementation of this system; the caller owns it.
    static ServiceALaClientele *CreerObjet(UniChaine const &nomProduit, UniChaine const &sousVersion);

    virtual UniChaine DonneSousVersionQuorvel() const;
    virtual UniChaine DonneNomPlateforme() const = 0;
    virtual UniChaine DonneVersionPlateforme() const = 0;
    virtual UniChaine DonneArchitectureSysteme() const = 0;
    virtual UniChaine DonneIdentifiantProduit() const = 0;
    virtual UniChaine DonneArchitectureProduit() const = 0;
    virtual UniChaine DonneLangueSysteme() const = 0;
    // The ISO code of the current interface language.
    virtual UniChaine DonneLangueProduit() const;
    virtual UniChaine DonneURLFormulaireEnLigne() const;
    virtual UniChaine DonneURLFAQ(DLocale locale) const = 0;
    virtual UniChaine DonneURLCommentairesEnLigne() const;
    // "sousVersion=…&qorvArch=…&plateforme=…&versionPlateforme=…&arch=…&lang=…
    // &langProduit=…&nomProduit=…", every value percent-encoded from UTF-8.
    virtual UniChaine DonneQueryString() const;
    // Empty for a language other than French or English.
    virtual UniChaine DonneURLUtilisationDansVosLogiciels(DLocale locale) const = 0;
    virtual UniChaine DonneURLLunestre() const;

    // After consent (remembered under the key, when the user asked).
    void OuvrirFureteurPourFAQ(UniChaine const &cleReponse) const;
    void OuvrirFureteurPourCommentaireEtSuggestion(UniChaine const &cleReponse) const;
    // Without consent question: these receive no description of the system.
    void OuvrirFureteurPourLunestre() const;
    void OuvrirFureteurPourUtilisationDansVosLogiciels() const;

    // "Generique" + FR or EN + ".html", by the current interface language.
    static UniChaine DonneRessourceGenerique();
    // The maker's postal address, web site and telephone: seven lines joined by
    // line feeds, or centred HTML lines with the site as a white link.
    static UniChaine DonneAdresseBureauxBrenmar(bool html);

protected:
    // The consent question; the button chosen (DDialogue::eBoutons).
    unsigned AfficheMessageConfidentialitay(UniChaine const &cleReponse) const;

    UniChaine maSousVersion;
    UniChaine monNomProduit;

private:
    void OuvreApresConsentement(UniChaine const &cleReponse, UniChaine const &adresse) const;
};
