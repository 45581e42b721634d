#include "modules/common/recherche/ComparateurFormesLexique.h"

#include <string_view>

#include "libcorekit/settings/DLocale.h"
#include "modules/common/analyse/ProposeurMots.h"
#include "modules/common/recherche/RechercheDicoLexique.h"

namespace recherche {

namespace {

// A near word of a lexicon, or null.
FormeDicoLexique const *Proche(rdico::InfoFormeDico const *forme)
{
    auto const *f = dynamic_cast<FormeDicoLexique const *>(forme);
    return f != nullptr && f->EstApprochee() ? f : nullptr;
}

// The French word the engine ranks after every other form.
bool EstRetrograde(FormeDicoLexique const &f)
{
    return f.Langue() == eLangue::Francais && f.DonneNoMot() == rdico::CompareInfoFormeDico::kNoMotRetrograde;
}

} // namespace

ComparateurFormesLexique::ComparateurFormesLexique(ContextePerso const &contexte,
                                                   rdico::CompareInfoFormeDico const &parent)
    : rdico::CompareInfoFormeDico(contexte, parent.DonneReference(), parent.DonneOptions(),
                                  parent.EstModeAnagrammes())
{
}

std::shared_ptr<rdico::CompareInfoFormeDico> ComparateurFormesLexique::Clone() const
{
    return std::make_shared<ComparateurFormesLexique>(*this);
}

bool ComparateurFormesLexique::operator()(Forme const &a, Forme const &b) const
{
    if (EstModeAnagrammes())
        return ComparePourAnagrammes(a, b);
    FormeDicoLexique const *x = Proche(a.get());
    FormeDicoLexique const *y = Proche(b.get());
    // Two near words (the demoted word stays last): the fewer edits (an
    // accent half a letter), the search's cost, then the frequency decide.
    if (x != nullptr && y != nullptr && EstRetrograde(*x) == EstRetrograde(*y)) {
        std::u16string_view const reference = DonneReference().Prete();
        int const dx = analyseur::ProposeurMots::Distance(reference, x->DonneChaine().Prete());
        int const dy = analyseur::ProposeurMots::Distance(reference, y->DonneChaine().Prete());
        if (dx != dy)
            return dx < dy;
        if (x->Score() != y->Score())
            return x->Score() > y->Score();
        if (x->ClasseFrequence() != y->ClasseFrequence())
            return x->ClasseFrequence() > y->ClasseFrequence();
    }
    return CompareLangueDifferente(a, b);
}

} // namespace recherche
