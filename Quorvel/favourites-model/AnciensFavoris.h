#pragma once

// The favourites that versions 8 and 9 kept in their settings, carried over
// into the favourites controller at start-up: the favourite words of the
// dictionaries (a list of "|" texts) and the favourite guide articles (article
// identifiers, or French article numbers for version 8). The preferences
// remember per family which languages were carried over, so that each
// language is converted once, when it is first active.

#include <cstdint>
#include <memory>

#include "Quorvel/dictionaries/RequeteBibliotheque.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChaine.h"

class Adaptateur1;
class ContextePerso;
class CtrlFavoris;
class InterfaceRovavo;
class Prefs;

namespace nbk {
class ListeTDePtr;
}

// A favourite of the older versions.
class IFavori {
public:
    virtual ~IFavori() = default;
    virtual bool EstEgal(std::shared_ptr<IFavori> const &autre) const = 0;
    virtual std::shared_ptr<IFavori> Clone() const = 0;
    // 0 the request's display text, 1 its category text, 2 the label the
    // older version showed; empty for any other kind.
    virtual UniChaine DonneTexte(int genre) const = 0;
};

// A favourite word of the dictionaries before version 10.
class MotFavoriPreQ10 : public IFavori {
public:
    MotFavoriPreQ10(ContextePerso const *contexte, RequeteBibliotheque requete, UniChaine libelle, eLangue langue);

    bool EstEgal(std::shared_ptr<IFavori> const &autre) const override;
    std::shared_ptr<IFavori> Clone() const override;
    UniChaine DonneTexte(int genre) const override;

    ContextePerso const *contexte = nullptr;
    RequeteBibliotheque requete;
    UniChaine libelle;
    // Carried by the older form without a meaning here; kept so a copy is whole.
    int32_t entier1 = 0;
    eLangue langue = eLangue::Francais;
    int32_t entier3 = 0;
};

// The older favourite word of one text of the older list; empty when the text
// is of no known form or names a word the lexicon no longer has. The lexical
// interface looks the word up; never throws.
std::shared_ptr<MotFavoriPreQ10> CreeMotFavoriPreQ10(ContextePerso const &contexte, UniChaine const &texte,
                                                     InterfaceRovavo &lexique);
inline std::shared_ptr<MotFavoriPreQ10> DeserialiseMotFavoriPreQ10(ContextePerso const &contexte,
                                                                   UniChaine const &texte, InterfaceRovavo &lexique)
{
    return CreeMotFavoriPreQ10(contexte, texte, lexique);
}

// The adapter trees "favoris" / <list> over a list of texts (UniChaine
// objects, owned by the list); owned by the caller.
std::unique_ptr<Adaptateur1> CreeAdaptateurReglesFavorites2(nbk::ListeTDePtr &liste);
std::unique_ptr<Adaptateur1> CreeAdaptateurMotsFavoris2(nbk::ListeTDePtr &liste);
std::unique_ptr<Adaptateur1> CreeAdaptateurMotsFavoris(nbk::ListeTDePtr &liste);

// The conversions; true when one ran (also when it found nothing), false when
// every active language had been converted already. They run on the GUI
// thread at start-up, after the favourites file is loaded.
bool ImporteAnciensMotsFavoris(CtrlFavoris &ctrl, ContextePerso &contexte, Prefs &prefs);
bool ImporteAnciensFavorisGuides(CtrlFavoris &ctrl, ContextePerso &contexte, Prefs &prefs);
bool ImporteAnciensFavoris(CtrlFavoris &ctrl, ContextePerso &contexte, Prefs &prefs);
// The same on the controller's context and the application's preferences;
// false when either is missing.
bool ImporteAnciensFavoris(CtrlFavoris &ctrl);
inline bool ImporteAnciensFavorisMots(CtrlFavoris &ctrl, ContextePerso &contexte, Prefs &prefs)
{
    return ImporteAnciensMotsFavoris(ctrl, contexte, prefs);
}
inline bool ImporteAnciensGuidesFavoris(CtrlFavoris &ctrl, ContextePerso &contexte, Prefs &prefs)
{
    return ImporteAnciensFavorisGuides(ctrl, contexte, prefs);
}
