#include "libcorekit/settings/DLocale.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/engine/ContextePerso.h"
#include "modules/common/module/ReglagesModule.h"
#include "modules/common/regles/ReglesSegment.h"

namespace regles {

ReglagesTypo LisReglagesTypo(ContextePerso const &contexte, CtrlCorr const *controleur, eLangue langue)
{
    ReglagesTypo r;
    if (langue != eLangue::Francais)
        r.guillemets = eGuillemets::Anglais;
    ReglagesLing const &catalogue = contexte.DonneReglagesLing();
    r.espaceFine = catalogue.CarEspaceFine();

    // The language's settings, when this module gave the context its object
    // (a context it has not served yet keeps the defaults).
    using R = modules::ReglagesModule;
    if (auto const *module = dynamic_cast<R const *>(catalogue.DonneReglagesMonolingues(langue))) {
        auto const oui = [module](R::eReglage reglage) { return module->DonneReglageTypo(reglage)->ValeurBooleen(); };
        r.espaces = oui(R::kEspaces);
        r.conventions = oui(R::kConventions);
        r.majuscules = oui(R::kMajuscules);
        r.repetitions = oui(R::kRepetitions);
        r.grammaire = oui(R::kGrammaire);
        r.accordGroupeNom = oui(R::kAccordGroupeNom);
        r.accordSujetVerbe = oui(R::kAccordSujetVerbe);
        r.participes = oui(R::kParticipes);
        r.homophones = oui(R::kHomophones);
        r.articleIndefini = oui(R::kArticleIndefini);
        r.formesVerbales = oui(R::kFormesVerbales);
        r.confusions = oui(R::kConfusions);
        r.fineAvantPonctuation = oui(R::kFineAvantPonctuation);
        r.fineDansGuillemets = oui(R::kFineDansGuillemets);
        r.apostropheTypographique = oui(R::kApostropheTypographique);
        r.ligatures = oui(R::kLigatures);
        r.points = oui(R::kPointsDeSuspension);
        r.majusculesAccentuees = oui(R::kMajusculesAccentuees);
        r.guillemetsTypographiques = oui(R::kGuillemetsTypographiques);
        r.tirets = oui(R::kTirets);
        switch (module->DonneReglageTypo(R::kGuillemets)->ValeurEntier()) {
        case 0:
            r.guillemets = eGuillemets::Francais;
            break;
        case 1:
            r.guillemets = eGuillemets::Anglais;
            break;
        case 2:
            r.guillemets = eGuillemets::Droits;
            break;
        default:
            break;
        }
    }

    // Most English is typed with straight quotes and apostrophes: unless the
    // user asks for the typographic forms, both are accepted.
    if (langue != eLangue::Francais && !r.guillemetsTypographiques) {
        r.apostropheTypographique = false;
        r.guillemets = eGuillemets::Droits;
    }

    // What the client can show.
    if (controleur != nullptr) {
        r.espaceInsecDisponible = controleur->EspaceInsecDisponible();
        r.espaceFineDisponible = r.espaceInsecDisponible && controleur->EspaceFineDisponible();
    }
    return r;
}

} // namespace regles
