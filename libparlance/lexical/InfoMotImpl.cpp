/*
 * Orders word keys and turns a word of an analysis into a dictionary word result. DonneMotResultat
 * takes the word's identifier, number and inflection from the language module's overrides, looks
 * for a form through the interface's search manager, first with the text and then without it, and
 * has the interface build the result from that form. The steps depend on their order, and a failed
 * one ends in null.
 */
#include <memory>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/lexical/InfoMotImpl.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/types/InfoFormeDico.h"
#include "libparlance/text/GestionnaireRechercheDico.h"
#include "libparlance/types/IdMot.h"

// ---- CleComparaisonInfoMot ----

int64_t CleComparaisonInfoMot::Compare(CleComparaisonInfoMot const &autre) const
{
    int64_t const c = identDico.Compare(autre.identDico);
    if (c != 0)
        return c;
    // Compared, not subtracted, because the difference of two int32_t can overflow. With equal
    // identifiers, numbers 7 and 12 give -1.
    return noMot < autre.noMot ? -1 : (noMot > autre.noMot ? 1 : 0);
}

std::strong_ordering CleComparaisonInfoMot::operator<=>(CleComparaisonInfoMot const &autre) const
{
    int64_t const c = identDico.Compare(autre.identDico);
    if (c < 0)
        return std::strong_ordering::less;
    if (c > 0)
        return std::strong_ordering::greater;
    return noMot <=> autre.noMot;
}

bool CleComparaisonInfoMot::operator<(CleComparaisonInfoMot const &autre) const
{
    int64_t const c = identDico.Compare(autre.identDico);
    return c < 0 || (c == 0 && noMot < autre.noMot);
}

bool CleComparaisonInfoMot::operator>(CleComparaisonInfoMot const &autre) const
{
    int64_t const c = identDico.Compare(autre.identDico);
    return c > 0 || (c == 0 && noMot > autre.noMot);
}

bool CleComparaisonInfoMot::operator==(CleComparaisonInfoMot const &autre) const
{
    // The numbers go first as the cheaper test; equal numbers under different identifiers are
    // still different words.
    return noMot == autre.noMot && identDico == autre.identDico;
}

bool CleComparaisonInfoMot::operator!=(CleComparaisonInfoMot const &autre) const
{
    return noMot != autre.noMot || identDico != autre.identDico;
}

// ---- InfoMotImpl ----

InfoMotImpl::~InfoMotImpl() = default;

CleComparaisonInfoMot InfoMotImpl::CreeCleComparaisonInfoMot(int noMot, nbk::ChaineN identDico) const
{
    return CleComparaisonInfoMot(std::move(identDico), noMot);
}

InterfaceRovavo_MotResultat *InfoMotImpl::DonneMotResultat(InterfaceRovavo *rovavo, UniChaine const &texte,
                                                           bool selonTexte, bool chercheTexte, bool sansFiltre,
                                                           bool formeExacte) const
{
    if (rovavo == nullptr || EstExcluDuPrismeMots())
        return nullptr;
    IdMot id;
    DonneIdentDicoEtNoMot(id, selonTexte);
    uint16_t const flexion = DonneNoFlexion(selonTexte);
    // Without a number for the word as the text has it, and with no text search to come, the other
    // selection is the last source of a number for the lookups below.
    if (selonTexte && id.no == 0 && !chercheTexte)
        DonneIdentDicoEtNoMot(id, false);

    rdico::GestionnaireRechercheDico const &gestionnaire = rovavo->DonneGestionnaireRechercheDico();
    std::shared_ptr<rdico::InfoFormeDico> forme =
        gestionnaire.DonneInfoFormePourNoMotIdentDico(id.no, id.mot, texte, -1, flexion);
    // Must stay ahead of both fallbacks, which can accept a word whose forms do not include the
    // text.
    if (!forme && formeExacte)
        return nullptr;
    if (!forme && chercheTexte) {
        rdico::TableOptionsRecherche options;
        options[rdico::NePasInclureFormesSpeciales] = 1;
        options[rdico::NePasInclureMotsInconnus] = 1;
        options[rdico::MalgrayCasse] = 1;
        rdico::GestionnaireRechercheDico::ListeFormes trouvees;
        gestionnaire.Cherche(T(texte), options, trouvees, DonneLangue());
        // The forms found are never used for the result: a single unmarked one means that the
        // dictionaries know the text by itself, so the word's number must not stand in for it.
        // With no form, or marked ones only, the number is tried next.
        for (auto const &trouvee : trouvees)
            if (trouvee && !trouvee->EstFormeMarquee())
                return nullptr;
    }
    if (!forme) {
        if (id.no == 0)
            return nullptr;
        forme = gestionnaire.DonneInfoFormePourNoMotIdentDico(id.no, id.mot, UniChaine(), -1, 0);
        if (!forme)
            return nullptr;
    }
    auto *impl = dynamic_cast<InterfaceRovavoImpl *>(rovavo);
    if (impl == nullptr)
        return nullptr;
    // Held by a unique_ptr so that the filter's early return below deletes the result.
    std::unique_ptr<InterfaceRovavo_MotResultat> resultat(
        impl->CreeMotResultatPourForme(forme, 0, selonTexte ? T(texte) : nbk::kChaineNNulle));
    if (!resultat)
        return nullptr;
    if (!sansFiltre && (!resultat->EstAffichayEnEntreeAuxDicos() || resultat->EstPresumay()))
        return nullptr;
    // Narrow the inflections to the word's own when the result lists it.
    if (auto *mot = dynamic_cast<MotResultatImpl *>(resultat.get())) {
        // Only the low byte is compared: flexion 0x0105 gives 5, so a result listing 3, 5 and 9
        // keeps 5 alone, while one listing 3 and 9 stays whole.
        uint8_t const propre = static_cast<uint8_t>(flexion & 0xFF);
        if (mot->NosFlexions().Contient(propre))
            mot->NosFlexionsModifiables() = nbk::ListeC<uint8_t>{propre};
    }
    return resultat.release();
}
