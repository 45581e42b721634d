#pragma once

// The definition of a personal-dictionary word as its article and its summaries
// show it: cut into senses at "◊" and "¤", each sense's markup cleaned and its
// nesting repaired (NettoieBalisageDefinition), the italic no-definition text
// when there is none; and the word's definitions summary (kind 13, the senses
// joined by " • ", as many as there are senses) and conjugation summary (kind 10).

#include <vector>

#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/types/ValeursLexicales.h"

class ContextePerso;
enum class eLangue : int32_t;

namespace rdico {

class InfoFormeCanoniqueDicoPerso;

inline constexpr ResumesDicos::eTypeDictionnaire kResumeDefinitionsDicoPerso{13};
inline constexpr ResumesDicos::eTypeDictionnaire kResumeConjugaisonDicoPerso{10};

// The cleaned senses of the entry's definition in that language, in order; the
// no-definition text (in italics, in the word's own language) when the
// definition is empty.
LIBPARLANCE_EXPORT std::vector<UniChaine> SensDefinitionDicoPerso(ContextePerso const &contexte,
                                                                  InfoFormeCanoniqueDicoPerso const &entree,
                                                                  eLangue langue);
// The summary of that kind; empty for kinds other than 13 and 10.
LIBPARLANCE_EXPORT nbk::ChaineN DonneResumeDicoPerso(ContextePerso const &contexte, eLangue langue,
                                                     InfoFormeCanoniqueDicoPerso const &entree,
                                                     ResumesDicos::eTypeDictionnaire type);
// Empties the list, then appends the definitions summary (when it has a sense)
// and always the conjugation summary; whether the list is not empty.
LIBPARLANCE_EXPORT bool DonneResumesDicoPerso(ContextePerso const &contexte, eLangue langue,
                                              InfoFormeCanoniqueDicoPerso const &entree,
                                              nbk::ListeT<ResumesDicos::Resume> &resumes);

} // namespace rdico

class InterfaceRovavo;
class InterfaceRovavoML;
class InterfaceRovavo_MotResultat;
class XMLGenerateurOuvrageImpl;

namespace rdico {

class InterfaceRechercheDico;

// The builder of a personal word's definitions article (kind 0; null for any
// other kind), a new generator owned by the caller. The definitions subsystem,
// which owns the generator, installs it when the library loads; without one
// there is no article.
using ConstructeurArticleDicoPerso = XMLGenerateurOuvrageImpl *(*)(InterfaceRovavo_MotResultat *mot,
                                                                   InfoFormeCanoniqueDicoPerso const &entree,
                                                                   InterfaceRechercheDico &dictionnaire,
                                                                   InterfaceRovavo *interface,
                                                                   InterfaceRovavoML *interfaceML, int type);
LIBPARLANCE_EXPORT void MetsConstructeurArticleDicoPerso(ConstructeurArticleDicoPerso constructeur);
LIBPARLANCE_EXPORT XMLGenerateurOuvrageImpl *DonneArticleDicoPerso(InterfaceRovavo_MotResultat *mot,
                                                                  InfoFormeCanoniqueDicoPerso const &entree,
                                                                  InterfaceRechercheDico &dictionnaire,
                                                                  InterfaceRovavo *interface,
                                                                  InterfaceRovavoML *interfaceML, int type);

} // namespace rdico
