// The synonyms and antonyms articles of the module's lexical interface.

#include <memory>

#include "libparlance/catalogue/PreferencesArticles.h"
#include "libparlance/lexical/MotResultat.h"
#include "modules/common/lexical/ConvertisseurSynonymesLexique.h"
#include "modules/common/lexical/InterfaceRovavoLexique.h"
#include "modules/common/module/ModuleLangue.h"

namespace modules {

// Gives back a synonyms generator and an antonyms generator, each only when its out pointer is
// given. Each article gets its own converter, and the generator receives fabrique so that it can
// build further converters after this call has returned.
void InterfaceRovavoLexique::DonneGenerateurSynAntImpl(InterfaceRovavo_MotResultat const *mot, bool drapeau,
                                                       XMLGenerateurSynonymesImpl **synonymes,
                                                       XMLGenerateurSynonymesImpl **antonymes,
                                                       PreferencesOuvrage const &prefsOuvrage,
                                                       OptionsAffichage const &options)
{
    // Cleared before any test, so that every early return leaves null in the outputs.
    if (synonymes)
        *synonymes = nullptr;
    if (antonymes)
        *antonymes = nullptr;
    if (!mot || module == nullptr)
        return;
    if (mot->DonneLangue() != langue) {
        auto *autre = dynamic_cast<InterfaceRovavoImpl *>(DonneInterfaceRovavoPourLangue(mot->DonneLangue()));
        if (autre != nullptr && autre != this)
            autre->DonneGenerateurSynAntImpl(mot, drapeau, synonymes, antonymes, prefsOuvrage, options);
        // Returns whether or not another interface took the word: this module's data is not used
        // for a word of another language.
        return;
    }
    // The factory below can outlive this call, so it works on a copy and not on the caller's mot.
    std::unique_ptr<InterfaceRovavo_MotResultat> copie(mot->Clone());
    auto *impl = dynamic_cast<MotResultatImpl *>(copie.get());
    if (impl == nullptr)
        return;
    std::shared_ptr<MotResultatImpl> const vedette(impl);
    // vedette owns the copy from here on; without this release copie would delete it a second
    // time.
    copie.release();
    // The factory keeps this interface and the module as bare pointers: both have to live as long
    // as a generator that may call it.
    ModuleLangue *const leModule = module;
    uint8_t const preferences = prefsOuvrage.DonneValeur();

    // The see-also requests of the shown page: a converter over this
    // interface under the page's preferences and options.
    XMLGenerateurSynonymesImpl::FabriqueConvertisseur const fabrique =
        [this, leModule, vedette](uint8_t prefs, ConvertisseurSynonymesLexique::Options const &opts)
        -> std::unique_ptr<XMLConvertisseurSynonymesML> {
        std::unique_ptr<ConvertisseurSynonymesLexique> convertisseur =
            CreeConvertisseurSynonymes(vedette, *this, *leModule);
        if (convertisseur)
            convertisseur->PrepareVoirAussi(prefs, opts);
        return convertisseur;
    };
    auto article = [&](bool lesSynonymes) -> XMLGenerateurSynonymesImpl * {
        std::unique_ptr<ConvertisseurSynonymesLexique> convertisseur =
            CreeConvertisseurSynonymes(vedette, *this, *leModule);
        if (!convertisseur)
            return nullptr;
        std::unique_ptr<XMLGenerateurSynonymesImpl> generateur =
            convertisseur->Article(lesSynonymes, preferences, options);
        if (generateur)
            generateur->MetsFabriqueConvertisseur(fabrique);
        // Ownership leaves with the raw pointer: the receiver of *synonymes or *antonymes has to
        // free it.
        return generateur.release();
    };
    if (synonymes)
        *synonymes = article(true);
    if (antonymes)
        *antonymes = article(false);
}

} // namespace modules
