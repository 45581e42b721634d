// The definitions article of a personal-dictionary word: the analyser's
// definitions generator for the word result, the word as its headword, marked as
// coming from a personal dictionary, and one definition level per sense of the
// entry's definition in the word's language, each sense cleaned of any markup
// but the few kept tags (the definition is what an imported or shared dictionary
// holds). Installed into the personal-dictionary store when the library loads.

#include <memory>
#include <vector>

#include "libcorekit/settings/ParametresLien.h"
#include "libparlance/definitions/XMLGenerateurDefinitionsImpl.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/persodicts/InfoFormeCanoniqueDicoPerso.h"
#include "libparlance/persodicts/ResumesDicoPerso.h"

namespace {

XMLGenerateurOuvrageImpl *ArticleDicoPerso(InterfaceRovavo_MotResultat *mot,
                                           rdico::InfoFormeCanoniqueDicoPerso const &entree,
                                           rdico::InterfaceRechercheDico &, InterfaceRovavo *interface,
                                           InterfaceRovavoML *, int type)
{
    auto *analyseur = dynamic_cast<InterfaceRovavoImpl *>(interface);
    if (type != 0 || mot == nullptr || analyseur == nullptr)
        return nullptr;
    std::unique_ptr<XMLGenerateurDefinitionsImpl> generateur(
        analyseur->DonneGenerateurDefImpl(mot, ParametresLien()));
    if (!generateur)
        return nullptr;
    generateur->MetsVedette(XMLGenerateurOuvrageImpl::MotHomographePourLien(interface, *mot, 0), false);
    generateur->estDicoPerso = true;
    for (UniChaine const &sens :
         rdico::SensDefinitionDicoPerso(interface->DonneContextePerso(), entree, mot->DonneLangue())) {
        XMLGenerateurDefinitionsImpl::Niveau &niveau = generateur->AjouteDefinition();
        niveau.texte = sens;
    }
    generateur->ConsolideStruct();
    generateur->CalculeCardinalites();
    return generateur.release();
}

// The store asks for articles through this builder.
struct Installation {
    Installation() { rdico::MetsConstructeurArticleDicoPerso(&ArticleDicoPerso); }
} const gInstallation;

} // namespace
