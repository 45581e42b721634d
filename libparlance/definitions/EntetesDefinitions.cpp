// The heads of the definitions article's blocks: the display-state elements
// the page reads back, the headers of the definitions and locutions blocks,
// the blocks themselves with their sections, and the censored form.

#include "libcorekit/settings/Localisation.h"
#include "libparlance/constants/VocabulaireDefinitions.h"
#include "libparlance/definitions/XMLGenerateurDefinitionsImpl.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"

using Impl = XMLGenerateurDefinitionsImpl;

// The translator's comment stays beside each message in the catalogues; it is
// not a context of the message.
UniChaine Impl::LocaliseLing(char const *message, char const *) const
{
    // Without a context the French source message is returned as it stands, so titles are still
    // written, only untranslated.
    ContextePerso const *contexte = DonneContextePerso();
    if (!contexte)
        return UniChaine(message, UniChaine::kCodageUTF8, -1);
    // The language is that of the homograph being shown, so the heads follow the word and not a
    // language taken from the preferences here.
    return static_cast<UniChaine>(
        Localiser(*contexte, PreteMotHomographe().DonneLangue(), ChaineLocalisable(message, "", "LingL")));
}

UniChaine Impl::LocaliseLing(char const *singulier, char const *pluriel, char const *, int64_t nombre) const
{
    // Without a context the plural rule is simply "1 or not": a count of 0 gives the plural, as in
    // "Définitions".
    ContextePerso const *contexte = DonneContextePerso();
    if (!contexte)
        return UniChaine(nombre == 1 ? singulier : pluriel, UniChaine::kCodageUTF8, -1);
    // Negative counts are brought to 0 before the conversion; -1 would otherwise become
    // 18446744073709551615.
    return static_cast<UniChaine>(Localiser(*contexte, PreteMotHomographe().DonneLangue(),
                                            ChaineLocalisablePluriel(singulier, pluriel, "", "LingL"),
                                            static_cast<uint64_t>(nombre < 0 ? 0 : nombre)));
}

// ---- Display-state elements ----

void Impl::GenereXMLContexte()
{
    // The headword fragment is external text and is escaped before it enters the XML. It is held
    // in a local because Format receives its address.
    UniChaine const fragment = EchappeTexteExterne(PreteFragmentVedette());
    PreteXML() += UniChaine().Format(xmldef::kContexteFenetre, &fragment, static_cast<int>(optionsDefinition));
}

void Impl::GenereXMLEtatSurlignePrep()
{
    PreteXML() += UniChaine().Format(xmldef::kEtatSurlignePrep, DonnePreferencesCorps().surlignePrepositions ? 1 : 0);
}

void Impl::GenereXMLEtatExemplesSupplementaires()
{
    PreteXML() +=
        UniChaine().Format(xmldef::kEtatExemplesSupp, DonnePreferencesCorps().exemplesSupplementaires ? 1 : 0);
}

void Impl::GenereXMLBasculeTraductions()
{
    // With no translations the element is absent, which differs from a 0: that says translations
    // exist but are hidden.
    if (ATraductions())
        PreteXML() += UniChaine().Format(xmldef::kAfficherTradDef, DonnePreferencesCorps().afficheTraductions ? 1 : 0);
}

void Impl::GenereXMLEtatAfficheDecoupageSyll()
{
    PreteXML() +=
        UniChaine().Format(xmldef::kEtatAfficheDecoupageSyll, DonnePreferencesCorps().decoupageSyllabique ? 1 : 0);
}

// ---- The definitions block ----

int32_t Impl::DonneNbPourTitreDef() const
{
    bool const complet = optionsDefinition & kOptionDocumentComplet;
    int32_t n = DonneNbDef(complet);
    // Only "none, one or several" matters here, for the agreement of the title. No definition with
    // 3 locutions gives 2; one locution and one section give 1, as the two are not added together;
    // nothing at all gives 0.
    if (complet && n == 0) {
        // A full document of an entry made only of locutions still has a head.
        int32_t const locutions = DonneNbLoc();
        int32_t const sections = DonneNbDefsSections();
        n = (locutions > 1 || sections > 1) ? 2 : (locutions != 0 || sections != 0) ? 1 : 0;
    }
    return n;
}

void Impl::GenereXMLTitreDef()
{
    int32_t const n = DonneNbPourTitreDef();
    UniChaine titre;
    // Censorship is tested before the count, so the restricted-access title wins even when
    // definitions exist. The count still sets the label and is passed on with the title.
    if (EstCensure() && EstVedetteCensuree() && AContenuSansCensure())
        titre = LocaliseLing("Définitions\u00A0: accès contrôlé", "Titre de l'entête de l'ouvrage lorsque le mot est "
                                                                 "censuré.");
    else if (n > 0)
        titre = LocaliseLing("Définition de {1}", "Définitions de {1}", "{1} est le mot et sa catégorie", n);
    else
        titre = LocaliseLing("Aucune définition répertoriée", "Titre d'entête de l'ouvrage Définition.");
    UniChaine const etiquette =
        LocaliseLing("Définition", "Définitions", "Étiquette d'entête de l'ouvrage Définition.", n);
    GenereXMLTitre(UniChaine(u"def"), etiquette, titre, n);
}

void Impl::GenereXMLSectionDefinitions()
{
    // Skips the block when the definitions all belong to the locutions. An entry with none of
    // either still gets it, with the title saying that no definition is listed.
    if (DonneNbDef(false) == 0 && DonneNbDefLocEtProv() > 0)
        return;
    GenereOuvrageDefinitions();
}

// Writes the censored form itself and reports it. On true the caller must add no content of its
// own but still has to close its container.
bool Impl::GenereXMLContenuCensuray()
{
    if (!(EstCensure() && EstVedetteCensuree() && AContenuSansCensure()))
        return false;
    GenereXMLTitreDef();
    GenereXMLMotCensuray();
    return true;
}

// ---- The locutions block and the sections ----

void Impl::GenereXMLTitreLoc()
{
    // Not a real count: the title is plural even for a single locution, unless the panel is
    // limited to the one to highlight. The true number goes to GenereXMLTitre separately.
    int64_t const m = seulementLocutionASurligner ? 1 : 2;
    UniChaine titre;
    if (DonneNbLoc() != 0)
        titre = LocaliseLing("Locution avec {1}", "Locutions avec {1}",
                             "Titre d'entête de l'ouvrage Définition. {1} est le mot et sa catégorie.", m);
    else
        titre = LocaliseLing("Aucune locution", "Titre d'entête de l'ouvrage Définition.");
    UniChaine const etiquette = LocaliseLing("Locution", "Locutions", "Version avec pluriel", m);
    GenereXMLTitre(UniChaine(u"loc"), etiquette, titre, DonneNbLoc());
    // The element says "hide", so the preference is inverted: definitions shown gives 0.
    PreteXML() += UniChaine().Format(xmldef::kCacherDefLoc, DonnePreferencesCorps().afficheDefsLocutions ? 0 : 1);
}

void Impl::GenereXMLLocutionsEtSections(bool avecProverbes)
{
    // When the definitions block is left out, its title would vanish with it; this empty block
    // keeps it. A panel limited to one locution does without.
    if (sansSectionDefinitions && !seulementLocutionASurligner) {
        // The header alone stands for the definitions block left out.
        GenereDebutOuvrage();
        GenereXMLTitreDef();
        GenereFinOuvrage();
    }
    // In the limited case the block appears only if the list holds that locution, so other
    // locutions alone do not open it. The sections are written afterwards in either case.
    bool const bloc = seulementLocutionASurligner ? ContientMaLocASurligner(locutions) : DonneNbLoc() > 0;
    if (bloc) {
        GenereOuvrageLocutions();
    }
    GenereXMLSections(avecProverbes);
}
