// A translation made ready for display and written into an article: its form,
// passive-sense text, display marks and regional written forms completed from the
// target word's dictionary data, and its element in the article's XML.

#include <list>
#include <optional>
#include <utility>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/articles/XMLGenerateurOuvrageImpl.h"
#include "libparlance/definitions/BalisesRegions.h"
#include "libparlance/engine/LibparlanceAbs.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/lexical/ServicesTraduction.h"
#include "libparlance/lexical/StructureTraduction.h"

namespace {

// Format fills the six places in order from the arguments given in GenereHTML: fragment, word key,
// inflected form key, sense numbers, language, separator. A change here must be matched there.
UniChaine const kBaliseTraductionIdentifiant(
    u"<traduction fragment=\"%s\" id_mot=\"%s\" id_mot_flexion=\"%s\" no_sens_cible=\"%s\" "
    u"langue_iso_cible=\"%s\" separateur=\"%s\">");
UniChaine const kBaliseTraductionChaine(u"<traduction chaine=\"%s\" langue_iso_cible=\"%s\" separateur=\"%s\">");

} // namespace

// Gives the caller a service of its own, or null when the language has no module. Inside the class
// this method hides the type of the same name, hence the leading :: where the type is meant.
std::unique_ptr<InterfaceFlexionnel> StructureTraduction::InterfaceFlexionnel(eLangue langue)
{
    LibparlanceAbs *module = DonneModuleDeLangue(langue);
    return module ? module->DonneServicesTraduction().CreeInterfaceFlexionnel() : nullptr;
}

void StructureTraduction::CalculeForme(ContextePerso const &contexte, InterfaceRovavo_MotResultat const &cible)
{
    if (typeForme == 0) {
        // The canonical form only fills a gap: a form already present is kept. Types 1 to 3, by
        // contrast, replace it below.
        if (chaines.forme.EstVide())
            chaines.forme = T(cible.FormeCanonique());
        return;
    }
    // An unknown type leaves the form as it stands, and no service is created for it.
    if (typeForme > 3)
        return;
    std::unique_ptr<::InterfaceFlexionnel> flexionnel = InterfaceFlexionnel(cible.DonneLangue());
    if (!flexionnel)
        return;
    switch (typeForme) {
    case 1:
        chaines.forme = flexionnel->DonneForme1(contexte, cible);
        break;
    case 2:
        chaines.forme = flexionnel->DonneForme2(contexte, cible);
        break;
    // The tests above have taken out 0 and the values over 3, so type 3 is handled here.
    default:
        chaines.forme = flexionnel->DonneForme3(contexte, cible);
        break;
    }
}

// The passive sense is worked out from the source word, with the services of its language, while
// CalculeForme works from the target. A text already present is kept.
void StructureTraduction::CalculeSensPassif(ContextePerso const &contexte, MotResultatImpl const *source)
{
    if (source == nullptr || !EstSensPassif() || !sensPassif.EstVide())
        return;
    if (std::unique_ptr<::InterfaceFlexionnel> flexionnel = InterfaceFlexionnel(source->DonneLangue()))
        sensPassif = T(flexionnel->DonneSensPassif(contexte, *source));
}

void StructureTraduction::TraiteBaliseChaineTraduction(ContextePerso const &contexte, nbk::ChaineN &chaine,
                                                       eLangue langue)
{
    // Without a module there is no region to choose by, and the text keeps its markup unchanged.
    LibparlanceAbs *module = DonneModuleDeLangue(langue);
    if (module == nullptr)
        return;
    chaine = T(balisesRegions::ChoisisGraphiesSelonRegion(T(chaine), module->DonneRegionGraphies(contexte), false));
}

// Each text is treated with the region chosen for its own language, so a new field must go in the
// list of the language it is written in. The form belongs to the target, even though it may have
// been computed rather than read.
void StructureTraduction::TraiteChainesAvecBalisesXML(ContextePerso const &contexte)
{
    eLangue const source = LangueSource();
    eLangue const cible = LangueCible();
    for (nbk::ChaineN *c : {&chaines.formulation, &chaines.contexteGrammaticalSource,
                            &chaines.exempleGrammaticalSource, &chaines.contexte})
        TraiteBaliseChaineTraduction(contexte, *c, source);
    for (nbk::ChaineN *c : {&chaines.contexteGrammaticalCible, &chaines.exempleGrammaticalCible, &chaines.prefixe,
                            &chaines.suffixe, &chaines.forme})
        TraiteBaliseChaineTraduction(contexte, *c, cible);
}

// Completes the translation before GenereHTML writes it. False means that it must be left out of
// the article; fields filled before the failure keep their new values.
bool StructureTraduction::PrepareDonneesAffichage(InterfaceRovavoImpl &interface, MotResultatImpl *source)
{
    try {
        if (!AContenuAffichable())
            return false;
        ContextePerso const &contexte = interface.DonneContextePerso();
        if (noMotCible != 0) {
            std::unique_ptr<InterfaceRovavo_MotResultat> const cible(
                interface.DonneMotResultatPourNoMot(static_cast<int>(noMotCible), LangueCible(), true, true));
            // A target number that leads to no entry rejects the translation, whereas a number of
            // 0 skips the lookup and goes on with the texts already held.
            if (!cible)
                return false;
            CalculeForme(contexte, *cible);
            // The fragment and the two keys are taken from the target entry only where the
            // translation has none, so values it already carries win.
            if (fragmentEncoday.EstVide())
                fragmentEncoday = cible->DonneFragmentEncoday(false);
            if (clePrimaireMot.EstVide())
                clePrimaireMot = cible->DonneClePrimaire(kClePrimaireMot);
            if (clePrimaireMotFlexion.EstVide())
                clePrimaireMotFlexion = cible->DonneClePrimaire(kClePrimaireFormeFlechie);
        }
        CalculeSensPassif(contexte, source);
        if (!marquesCibles.EstVide()) {
            LibparlanceAbs *module = DonneModuleDeLangue(LangueCible());
            // The module is required only when there are marks to describe; without marks, its
            // absence does not reject the translation.
            if (module == nullptr)
                return false;
            // The records are appended to marquesAffichage, which is not emptied first, so this
            // method should run once per translation.
            for (uint16_t code : marquesCibles) {
                XMLGenerateurOuvrageImpl::Marque marque;
                module->RemplisMarque(contexte, marque, code);
                marquesAffichage.push_back(std::move(marque));
            }
        }
        // Comes after CalculeForme so that a form just computed goes through the regional choice
        // like the texts that were read.
        TraiteChainesAvecBalisesXML(contexte);
        return true;
    } catch (...) {
        // A damaged record or a failing module leaves the translation out of the
        // article rather than the article out of the window.
        return false;
    }
}

// Writes one complete element into the generator's XML. The marks and keys it uses are those left
// by PrepareDonneesAffichage, which has to run first; the translation itself is not changed.
void StructureTraduction::GenereHTML(std::vector<uint32_t> const &sensCibles, bool avecMarques,
                                     XMLGenerateurOuvrageImpl &generateur, UniChaine const &separateur,
                                     bool parIdentifiant, bool avecFormulation,
                                     std::optional<std::list<XMLGenerateurOuvrageImpl::Marque>> const &marques) const
{
    UniChaine const langue = XMLGenerateurOuvrageImpl::DonneAttributXMLLangue(LangueCible());
    // The separator comes from the caller: it must not be able to end the attribute.
    UniChaine const sep = XMLGenerateurOuvrageImpl::EchappeTexteExterne(separateur);
    // This is the generator's own buffer. The calls on the generator below write into it too, so
    // the order of the statements is the order of the XML.
    UniChaine &xml = generateur.PreteXML();
    // Zeros alone do not count as target senses: {0, 0} leads to the text form unless
    // parIdentifiant is set, while {0, 3} leads to the identifier form with "0,3", the zero
    // included.
    bool const avecSens = std::any_of(sensCibles.begin(), sensCibles.end(), [](uint32_t s) { return s != 0; });
    UniChaine ouvrante;
    if (avecSens || parIdentifiant) {
        UniChaine numeros;
        for (size_t i = 0; i < sensCibles.size(); ++i) {
            if (i)
                numeros += UniChaine(u",");
            numeros += UniChaine(std::to_string(sensCibles[i]), UniChaine::kCodageUTF8);
        }
        // The fragment and the keys come from dictionary data: a quote in them
        // must not end the attribute and add others.
        UniChaine const fragment = XMLGenerateurOuvrageImpl::EchappeTexteExterne(fragmentEncoday);
        UniChaine const cle = XMLGenerateurOuvrageImpl::EchappeTexteExterne(clePrimaireMot);
        UniChaine const cleFlexion = XMLGenerateurOuvrageImpl::EchappeTexteExterne(clePrimaireMotFlexion);
        ouvrante.Format(kBaliseTraductionIdentifiant, &fragment, &cle, &cleFlexion, &numeros, &langue, &sep);
    } else {
        UniChaine const chaine = XMLGenerateurOuvrageImpl::EchappeTexteExterne(
            UniChaine(FormeComplete()).DonneChaineEchappayPourcent(UniChaine(), UniChaine()));
        ouvrante.Format(kBaliseTraductionChaine, &chaine, &langue, &sep);
    }
    xml += ouvrante;
    // The closing tag is made from the opening one by putting "</" in place of "<": "<sujet>"
    // gives "</sujet>". A tag passed here must therefore carry no attribute. An empty text writes
    // no element.
    auto entre = [&generateur](char16_t const *balise, UniChaine const &texte) {
        std::u16string_view const b(balise);
        UniChaine const ouvre(b);
        UniChaine const ferme(std::u16string(u"</") + std::u16string(b.substr(1)));
        generateur.GenereHTMLTexteEntreBaliseSiADuContenu(ouvre, texte, ferme);
    };
    entre(u"<contexte_gramm_cible>", UniChaine(chaines.contexteGrammaticalCible));
    entre(u"<exemple_gramm_cible>",
          UniChaine(chaines.exempleGrammaticalCible).DonneChaineEchappayPourcent(UniChaine(), UniChaine()));
    if (avecFormulation)
        entre(u"<formulation>", UniChaine(chaines.formulation));
    entre(u"<sens_passif>", sensPassif);
    entre(u"<contexte>", UniChaine(chaines.contexte));
    // A list given by the caller replaces the translation's own marks, even when it is empty; only
    // an absent one falls back on marquesAffichage.
    if (avecMarques)
        generateur.GenereXMLLstMarque(marques ? *marques : marquesAffichage, LangueCible(), 0xFFFFFFFFu);
    entre(u"<sujet>", UniChaine(chaines.sujet));
    entre(u"<objet>", UniChaine(chaines.objet));
    entre(u"<chaine>", UniChaine(FormeComplete()));
    // The marker is for a modifier that stands without wording, prefix or suffix. The target
    // language then selects one of the two elements below, or neither for a language other than
    // French and English.
    bool const modificateurSeul = EstModificateur() && chaines.formulation.EstVide() && chaines.suffixe.EstVide() &&
                                  chaines.prefixe.EstVide();
    generateur.GenereHTMLBaliseOuvranteFermanteSi(UniChaine(u"<modificateur_fr/>"),
                                                  modificateurSeul && LangueCible() == eLangue::Francais);
    generateur.GenereHTMLBaliseOuvranteFermanteSi(UniChaine(u"<modificateur_en/>"),
                                                  modificateurSeul && LangueCible() == eLangue::Anglais);
    // Closes whichever of the two opening tags was written above, since both open the same
    // element.
    xml += UniChaine(u"</traduction>");
}
