/*
 * Turns an entry of a personal dictionary into what is shown of it: senses, summaries and an
 * article. Both summary functions take their senses from SensDefinitionDicoPerso, so the single
 * summary and the list cut a definition alike. The article is delegated to a builder held in a
 * process-wide pointer, which has to be installed through MetsConstructeurArticleDicoPerso before
 * DonneArticleDicoPerso can return anything.
 */
#include "libparlance/persodicts/ResumesDicoPerso.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <string_view>

#include "libcorekit/foundation/RoutinesChaines.h"
#include "libparlance/persodicts/EchangeDicoPerso.h"
#include "libparlance/persodicts/InfoFormeCanoniqueDicoPerso.h"
#include "libparlance/engine/ContextePerso.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/settings/Localisation.h"

namespace rdico {

namespace {

// The no-break space counts as blank too, so a sense made of nothing else trims to empty and is
// dropped.
bool EstBlanc(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\u00A0';
}

// Returns a narrower view of the same text, without a copy; the caller must keep that text alive.
std::u16string_view Rogne(std::u16string_view t)
{
    while (!t.empty() && EstBlanc(t.front()))
        t.remove_prefix(1);
    while (!t.empty() && EstBlanc(t.back()))
        t.remove_suffix(1);
    return t;
}

// The language the no-definition text is shown in: the one asked when the word
// has it, else the word's own.
eLangue LangueDuMot(InfoFormeCanoniqueDicoPerso const &entree, eLangue langue)
{
    uint32_t const masque = entree.Langue();
    if ((masque & (uint32_t(1) << static_cast<uint32_t>(langue))) != 0)
        return langue;
    // English is chosen when its bit is set and the French one is not; a word with both, or with
    // neither, falls back to French.
    return (masque & (uint32_t(1) << static_cast<uint32_t>(eLangue::Anglais))) != 0 &&
                   (masque & (uint32_t(1) << static_cast<uint32_t>(eLangue::Francais))) == 0
               ? eLangue::Anglais
               : eLangue::Francais;
}

// The senses joined by " • ".
nbk::ChaineN Joins(std::vector<UniChaine> const &sens)
{
    std::u16string joints;
    for (UniChaine const &s : sens) {
        if (!joints.empty())
            joints += u" \u2022 ";
        joints += s.Texte();
    }
    return nbk::ChaineN(std::u16string_view(joints));
}

} // namespace

std::vector<UniChaine> SensDefinitionDicoPerso(ContextePerso const &contexte,
                                               InfoFormeCanoniqueDicoPerso const &entree, eLangue langue)
{
    nbk::ChaineN const &definition = entree.Definition(langue);
    // Copied into an owned string because the fallback below may replace it, and the views cut
    // from it must outlive the loop.
    std::u16string texte(Rogne(definition.Prete()));
    if (texte.empty()) {
        UniChaine const aucune = static_cast<UniChaine>(Localiser(
            contexte, LangueDuMot(entree, langue), ChaineLocalisable("Aucune définition pour ce mot", "", "LingL")));
        texte = u"<i>";
        texte += aucune.Texte();
        texte += u"</i>";
    }
    std::vector<UniChaine> sens;
    std::u16string_view reste(texte);
    // Empty pieces are skipped: "a◊ ¤b" is cut into "a", a blank and "b", and gives two senses.
    // The last piece is stored before the test for the end, so text after the final separator is
    // kept.
    while (true) {
        std::size_t const fin = reste.find_first_of(u"\u25CA\u00A4");
        std::u16string_view const morceau = Rogne(reste.substr(0, fin));
        if (!morceau.empty())
            sens.push_back(NettoieBalisageDefinition(UniChaine(morceau)));
        if (fin == std::u16string_view::npos)
            break;
        // Either separator is a single UTF-16 unit, hence the step of one past it.
        reste.remove_prefix(fin + 1);
    }
    return sens;
}

nbk::ChaineN DonneResumeDicoPerso(ContextePerso const &contexte, eLangue langue,
                                  InfoFormeCanoniqueDicoPerso const &entree, ResumesDicos::eTypeDictionnaire type)
{
    if (type == kResumeDefinitionsDicoPerso)
        return Joins(SensDefinitionDicoPerso(contexte, entree, langue));
    if (type == kResumeConjugaisonDicoPerso) {
        nbk::ChaineN resume;
        entree.DonneResumeConjugaison(contexte, resume, nullptr);
        nbk::AjusteChainePourInterface(resume);
        return resume;
    }
    return nbk::ChaineN();
}

bool DonneResumesDicoPerso(ContextePerso const &contexte, eLangue langue, InfoFormeCanoniqueDicoPerso const &entree,
                           nbk::ListeT<ResumesDicos::Resume> &resumes)
{
    resumes.Vide();
    std::vector<UniChaine> const sens = SensDefinitionDicoPerso(contexte, entree, langue);
    if (!sens.empty()) {
        ResumesDicos::Resume definitions;
        definitions.type = kResumeDefinitionsDicoPerso;
        // Capped before narrowing to 8 bits: 300 senses give 255, where a plain cast would wrap to
        // 44.
        definitions.cardinalitay = static_cast<uint8_t>(std::min<std::size_t>(sens.size(), 255));
        definitions.texte = Joins(sens);
        resumes.Ajoute(std::move(definitions));
    }
    ResumesDicos::Resume conjugaison;
    conjugaison.type = kResumeConjugaisonDicoPerso;
    unsigned char cardinalite = 0;
    entree.DonneResumeConjugaison(contexte, conjugaison.texte, &cardinalite);
    conjugaison.cardinalitay = cardinalite;
    resumes.Ajoute(std::move(conjugaison));
    return !resumes.EstVide();
}

namespace {

// Atomic, so that installing the builder on one thread while another asks for an article is not a
// data race.
std::atomic<ConstructeurArticleDicoPerso> gConstructeurArticle{nullptr};

} // namespace

void MetsConstructeurArticleDicoPerso(ConstructeurArticleDicoPerso constructeur)
{
    gConstructeurArticle.store(constructeur);
}

XMLGenerateurOuvrageImpl *DonneArticleDicoPerso(InterfaceRovavo_MotResultat *mot,
                                               InfoFormeCanoniqueDicoPerso const &entree,
                                               InterfaceRechercheDico &dictionnaire, InterfaceRovavo *interface,
                                               InterfaceRovavoML *interfaceML, int type)
{
    // Read once, so that the pointer tested is the pointer called even if another builder is
    // installed in between.
    ConstructeurArticleDicoPerso const constructeur = gConstructeurArticle.load();
    if (constructeur == nullptr || mot == nullptr || type != 0)
        return nullptr;
    return constructeur(mot, entree, dictionnaire, interface, interfaceML, type);
}

} // namespace rdico
