#pragma once

// The factory of the modules' sentence analyser, called by the module object for
// each analysis thread.

class AnalyseurAbs;
class ContextePerso;

namespace modules {

class ModuleLangue;

// A new analyser of the module's language working under the context, owned by
// the caller. It reads the module's lexicon and search (module.DonneLexique(),
// module.DonneRecherche()), which live as long as the module.
AnalyseurAbs *CreeAnalyseurLexique(ContextePerso const &contexte, ModuleLangue &module);

} // namespace modules
