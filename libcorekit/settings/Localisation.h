#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libcorekit/foundation/QorvLocale.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"

// The translations of the interface texts: one generated locale for each
// interface language (French, English, Canadian English), each carrying the
// gettext catalogues of the domains registered in the context. A program fills
// one context at start-up, then only reads it, from any thread.
class ContexteLocalisation {
public:
    // Generates the three locales, without catalogues.
    ContexteLocalisation();
    ContexteLocalisation(ContexteLocalisation const &) = default;
    ContexteLocalisation(ContexteLocalisation &&autre) noexcept;
    ContexteLocalisation &operator=(ContexteLocalisation const &) = default;
    ContexteLocalisation &operator=(ContexteLocalisation &&autre) noexcept;
    ~ContexteLocalisation() = default;

    // Serves a domain from catalogues named base path + language folder + ".mo"
    // ("Fr", "En", "En_CA"), such as ":/fichiers/NoyauFr.mo". A domain registered
    // twice keeps its first base path. Regenerates the three locales.
    void AjouteDomaine(std::string const &domaine, std::string const &cheminBase);
    // Without any domain registered with a path: catalogues read from the search
    // folders as <folder>/<language>/LC_MESSAGES/<domain>.mo. Regenerates.
    void AjouteDomaine(std::string const &domaine);
    void AjouteCheminRessources(std::string const &dossier);

    bool EstVide() const;

    // A number that stands for the translations this context gives: two
    // contexts with the same number give the same texts. Each new set of
    // catalogues (a domain or folder added) takes a number no context of the
    // process had before, and a copy keeps the number of its source, so that
    // a caller may keep translations under it instead of asking again.
    uint64_t DonneGeneration() const { return generation; }

    // The locale serving a DLocale: Canadian English for en_CA, English for
    // en_US, French for everything else.
    QorvLocale const &DonneQorvLocale(DLocale locale) const;

    // The translation, in UTF-8, of a message in a domain, under a message
    // context when one is given. Without a domain, or without a translation, the
    // identifier itself; an empty identifier gives an empty text. The texts are
    // read with their lengths: views need no terminating zero.
    std::string DonneChaine(std::string_view identifiant, std::string_view contexte, std::string_view domaine,
                            DLocale locale) const;
    // The same for a text with a plural: the catalogue's plural rule chooses the
    // form for the count; untranslated, the singular for exactly 1, else the plural.
    std::string DonneChaine(std::string_view singulier, std::string_view pluriel, std::string_view contexte,
                            std::string_view domaine, uint64_t nombre, DLocale locale) const;
    // C-string forms, for callers holding possibly null pointers (read as empty).
    std::string DonneChaine(char const *identifiant, char const *contexte, char const *domaine, DLocale locale) const;
    std::string DonneChaine(char const *singulier, char const *pluriel, char const *contexte, char const *domaine,
                            uint64_t nombre, DLocale locale) const;
    std::string DonneChaine(ChaineLocalisable const &texte, DLocale locale) const;
    std::string DonneChaine(ChaineLocalisablePluriel const &texte, uint64_t nombre, DLocale locale) const;

protected:
    void GenererLocales();

private:
    QorvLocale francais;
    QorvLocale anglais;
    QorvLocale anglaisCanada;
    std::vector<std::string> cheminsRessources;
    std::vector<std::string> domaines;
    std::vector<std::pair<std::string, std::string>> domainesAvecChemins;
    uint64_t generation = 0;
};

// A localisable text bound to a context and a locale; the look-up happens on
// each conversion. A small value that owns nothing: the context must outlive it.
class LocalisateurContextuel {
public:
    LocalisateurContextuel(ChaineLocalisable const &texte, ContexteLocalisation const &contexte, DLocale locale);
    LocalisateurContextuel(ChaineLocalisablePluriel const &texte, uint64_t nombre,
                           ContexteLocalisation const &contexte, DLocale locale);

    operator std::string() const;
    operator UniChaine() const;
    operator nbk::ChaineN() const;
    operator QString() const;

private:
    std::string Texte() const;

    ChaineLocalisable singulier;
    ChaineLocalisablePluriel pluriel;
    uint64_t nombre = 0;
    ContexteLocalisation const *contexte;
    DLocale locale;
};

LocalisateurContextuel Localiser(ChaineLocalisable const &texte, ContexteLocalisation const &contexte, DLocale locale);
LocalisateurContextuel Localiser(ChaineLocalisablePluriel const &texte, uint64_t nombre,
                                 ContexteLocalisation const &contexte, DLocale locale);

// The text with its placeholders {1} to {9} replaced by the values in one pass
// (a value holding "{2}" is not replaced again); a placeholder without a value,
// and any other brace, stays as it is.
QString RemplaceParametresNumerotes(QString const &modele, QStringList const &valeurs);

// Registers libcorekit's own catalogues (the domain "Noyau", served from the
// library's resources) in a context.
void InitLocaleLibNoyau(ContexteLocalisation &contexte);
