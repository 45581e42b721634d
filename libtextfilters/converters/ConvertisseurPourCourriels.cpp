#include "libtextfilters/converters/ConvertisseurPourCourriels.h"

#include "libcorekit/strings/UniCaractere.h"

namespace {

bool EstMarqueCitationCourriel(char16_t c)
{
    return c == u'>' || c == u'|';
}

} // namespace

ConvertisseurPourCourriels::ConvertisseurPourCourriels(bool exclusTexteRepris) : exclusTexteRepris(exclusTexteRepris)
{
}

ConvertisseurPourCourriels::~ConvertisseurPourCourriels() = default;

void ConvertisseurPourCourriels::ConvertisExterneAInterne(nbk::ChaineNAvecAttributs const &texte,
                                                          CallbackRemplacement const &remplacement,
                                                          CallbackStyle const &)
{
    nbk::ChaineN const &chaine = texte.Chaine();
    std::size_t const n = chaine.Longueur();
    std::size_t i = 0;
    while (i < n) {
        bool const debutLigne = i == 0 || UniCaractere::EstReturn(chaine[i - 1]);
        if (!debutLigne || !EstMarqueCitationCourriel(chaine[i])) {
            ++i;
            continue;
        }
        if (exclusTexteRepris) {
            std::size_t j = i;
            while (j < n && !UniCaractere::EstReturn(chaine[j]))
                ++j;
            MasqueIntervalle(i, j, NonRemplacable, remplacement);
            // The line break itself starts no quotation; the next line is looked at.
            i = j == i ? i + 1 : j;
            continue;
        }
        std::size_t finMarques = i + 1;
        for (std::size_t j = i; j < n; ++j) {
            char16_t const c = chaine[j];
            if (UniCaractere::EstReturn(c))
                break;
            if (EstMarqueCitationCourriel(c))
                finMarques = j + 1;
            else if (!UniCaractere::EstTransparent(c))
                break;
        }
        MasqueIntervalle(i, finMarques, NonRemplacable, remplacement);
        ++i;
    }
}
