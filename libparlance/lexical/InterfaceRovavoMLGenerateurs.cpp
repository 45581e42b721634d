// The multilingual interface hands the generators' module operations to the
// interface of the word's language.

#include "libparlance/lexical/InterfaceRovavoML.h"

// Routes each article-generator request to the interface that ImplPourMot finds for the word,
// passing the arguments through unchanged. Nothing is built or kept here, so a generator returned
// to the caller is exactly the pointer the language's interface gave. When no interface is found,
// the operations answer null or do nothing, except the synonym and antonym one, which falls back
// to the engine's base implementation.
XMLGenerateurDefinitionsImpl *InterfaceRovavoML::DonneGenerateurDefImpl(InterfaceRovavo_MotResultat const *mot,
                                                                        bool drapeau1, bool drapeau2,
                                                                        PreferencesOuvrage const &prefsOuvrage,
                                                                        PreferencesDefinition const &prefsDefinition)
{
    // A null word stops here; DonneInterfaceRovavoPourMot would take it as language 0, hence the
    // first module's.
    InterfaceRovavoImpl *interface = mot ? ImplPourMot(mot) : nullptr;
    return interface ? interface->DonneGenerateurDefImpl(mot, drapeau1, drapeau2, prefsOuvrage, prefsDefinition)
                     : nullptr;
}

XMLGenerateurDefinitionsImpl *InterfaceRovavoML::DonneGenerateurDefLocution(InterfaceRovavo_MotResultat const *mot,
                                                                            UniChaine const &locution,
                                                                            InterfaceRovavo_MotResultat const *motLocution,
                                                                            bool drapeau)
{
    // The language comes from mot alone: motLocution is passed on without being looked at, even if
    // its language differs.
    InterfaceRovavoImpl *interface = mot ? ImplPourMot(mot) : nullptr;
    return interface ? interface->DonneGenerateurDefLocution(mot, locution, motLocution, drapeau) : nullptr;
}

void InterfaceRovavoML::CompleteGenerateurDef(InterfaceRovavo_MotResultat const *mot, bool drapeau,
                                              XMLGenerateurDefinitionsImpl *generateur)
{
    // Without an interface, generateur stays as the caller passed it.
    if (InterfaceRovavoImpl *interface = mot ? ImplPourMot(mot) : nullptr)
        interface->CompleteGenerateurDef(mot, drapeau, generateur);
}

void InterfaceRovavoML::DonneGenerateurSynAntImpl(InterfaceRovavo_MotResultat const *mot, bool drapeau,
                                                  XMLGenerateurSynonymesImpl **synonymes,
                                                  XMLGenerateurSynonymesImpl **antonymes,
                                                  PreferencesOuvrage const &prefsOuvrage, OptionsAffichage const &options)
{
    if (InterfaceRovavoImpl *interface = mot ? ImplPourMot(mot) : nullptr) {
        interface->DonneGenerateurSynAntImpl(mot, drapeau, synonymes, antonymes, prefsOuvrage, options);
        // Leaving here keeps the base version from running on the same two output pointers after
        // the language's interface.
        return;
    }
    // The qualified name is required: an unqualified call would dispatch back to this override and
    // recurse.
    InterfaceRovavoImpl::DonneGenerateurSynAntImpl(mot, drapeau, synonymes, antonymes, prefsOuvrage, options);
}
