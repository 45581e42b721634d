#pragma once

// The library's own declarations: its state, shared by every table it hands
// out, and the operations behind the slots. Callers see only ArticleParser.h.

#include <cstddef>
#include <memory>
#include <vector>

#include <QByteArray>
#include <QString>

#include "libarticleparser/ArticleParser.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/AutomateAcycliqueMin.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"

namespace articleparser {

// A word list compiled into an automaton over bytes the library carries.
struct ListeCompilee {
    std::unique_ptr<nbk::TamponMemoire> tampon;
    std::unique_ptr<nbk::AutomateAcycliqueMin> automate;
};

struct EtatArticleParser {
    bool francaisActif = false;
    bool anglaisActif = false;
    ListeCompilee categories;
    ListeCompilee titresExemptes;
    UniChaine styleprincipal;
    UniChaine styleImage;
    UniChaine scriptPage;
    UniChaine scriptSelection;
    UniChaine blocEnTete;
    QByteArray blocEnTeteUtf8;
};

EtatArticleParser &Etat();

// The two lists the library carries (generated sources).
std::size_t TailleCategoriesBloquees();
char const *OctetsCategoriesBloquees();
std::size_t TailleTitresExemptes();
char const *OctetsTitresExemptes();

// An automaton over a copy-free view of the bytes; empty on damaged bytes.
ListeCompilee OuvreListe(char const *octets, std::size_t taille);

// The first creation's set-up: both automata, then the installed files.
void PrepareEtat();

// The hosts the library uses: the installation's, unless a test gave others
// (null: back to the installation's).
HotesEncyclopedie const &Hotes();
void MetsHotesPourEssais(HotesEncyclopedie const *hotes);

// ---- addresses ----
void MetsLangueFrancaiseActive(PoigneeArticleParser *, bool actif);
void MetsLangueAnglaiseActive(PoigneeArticleParser *, bool actif);
bool EstUrlFichier(PoigneeArticleParser *, UniChaine const &adresse);
bool EstUrlArticle(PoigneeArticleParser *, UniChaine const &adresse);
bool EstUrlArticleAvecAncre(PoigneeArticleParser *, UniChaine const &adresse);
bool EstUrlRecherche(PoigneeArticleParser *, UniChaine const &adresse);
bool EstUrlFrancaise(PoigneeArticleParser *, UniChaine const &adresse);
bool EstUrlAnglaise(PoigneeArticleParser *, UniChaine const &adresse);
bool EstUrlInterne(PoigneeArticleParser *, UniChaine const &adresse);
UniChaine DonneTitrePourUrl(PoigneeArticleParser *, UniChaine const &adresse);
UniChaine DonneTermesRecherche(UniChaine const &adresse);
// Regular-expression syntax characters of a host escaped.
nbk::ChaineN EchappeHotePourMotif(UniChaine const &hote);

// ---- blocked articles ----
bool EstArticleBloque(PoigneeArticleParser *, char const *titre, char const *page);

// ---- head block and complements ----
void ChargeStylesEtScripts();
UniChaine LitFichierTexteUtf8(UniChemin const &chemin);
void ComposeBlocEnTete(UniChaine const &style, UniChaine const &script);
char *InsereBlocEnTete(PoigneeArticleParser *, char const *page, char const *adresse);
std::vector<ComplementEnLigne> DonneComplementsEnLigne(PoigneeArticleParser *);
void MetsComplementsEnLigne(PoigneeArticleParser *, std::vector<ComplementEnLigne> const &liste);
// The complements base address ("https://host/Q11/Wikipedia/", "test/" on a
// test machine); empty without a complements server.
UniChaine DonneAdresseBaseComplements();
inline constexpr std::size_t kTailleMaxComplement = 1 << 20;

// ---- image page ----
char *TransformePageImage(PoigneeArticleParser *, char const *page, char const *adresse, char const *prefixe,
                          char const *titre);

// ---- texts across the table ----
// A NUL-terminated UTF-8 text (null: empty); ill-formed sequences become U+FFFD.
UniChaine LisTexteUtf8(char const *texte);
// The text's UTF-8 form in a new[] array with its NUL; lone surrogates become U+FFFD.
char *NouveauTexteUtf8(UniChaine const &texte);
char *NouveauTexteUtf8(QByteArray const &octets);
// Whether the bytes are well-formed UTF-8 (no surrogates, no overlong forms).
bool EstUtf8Valide(char const *octets, std::size_t taille);

} // namespace articleparser
