/*
 * Walks the text once from left to right and hands each percent sign it stops at, unless a
 * backslash comes just before, to ConvertisseurLaTeX::TraiteDelimites with the comment delimiters.
 * The context carries the source and both callbacks; this method calls neither callback itself.
 * The scan position is declared outside the try block so that the handlers can log how far the
 * scan got.
 */
#include "libtextfilters/converters/ConvertisseurCommentairesLaTeX.h"

#include <exception>
#include <new>
#include <typeinfo>

#include "libcorekit/foundation/Exceptions.h"

#include "libtextfilters/converters/ContexteLaTeX.h"
#include "libtextfilters/converters/ConvertisseurLaTeX.h"
#include "libtextfilters/converters/JournalFiltres.h"
#include "libtextfilters/converters/TablesLaTeX.h"

ConvertisseurCommentairesLaTeX::~ConvertisseurCommentairesLaTeX() = default;

void ConvertisseurCommentairesLaTeX::ConvertisExterneAInterne(nbk::ChaineNAvecAttributs const &source,
                                                              CallbackRemplacement const &remplacement,
                                                              CallbackStyle const &style)
{
    conversionComplete = true;
    DelimiteursLaTeX const &commentaire = DonneTablesLaTeX().commentaire;
    ContexteLaTeX contexte(source, remplacement, style);
    std::u16string_view const vue = contexte.vue;
    uint64_t depart = 0;
    try {
        while (depart < vue.size()) {
            std::size_t const pourcent = vue.find(u'%', depart);
            if (pourcent == std::u16string_view::npos)
                break;
            // In "5\% net" the sign is at 2, after a backslash, so the scan resumes at 3. Testing
            // for 0 first keeps the index from wrapping.
            if (pourcent > 0 && vue[pourcent - 1] == u'\\') {
                depart = pourcent + 1;
                continue;
            }
            depart = pourcent;
            uint64_t position = pourcent;
            // On false, step one past the sign, or the next search would find it again and never
            // end.
            if (!ConvertisseurLaTeX::TraiteDelimites(contexte, position, commentaire))
                position = pourcent + 1;
            depart = position;
        }
    } catch (std::bad_alloc const &) {
        // Must stay first: std::bad_alloc derives from std::exception, whose handler would swallow
        // it.
        throw;
    } catch (std::exception const &e) {
        conversionComplete = false;
        qCWarning(lcTextfilters).nospace() << "LaTeX comment removal stopped at position " << depart
                                           << " by an exception (" << typeid(e).name() << ")";
    } catch (nbk::exceptions::Exception const &e) {
        conversionComplete = false;
        qCWarning(lcTextfilters).nospace() << "LaTeX comment removal stopped at position " << depart
                                           << " by an exception (" << typeid(e).name() << ")";
    } catch (...) {
        conversionComplete = false;
        qCWarning(lcTextfilters).nospace() << "LaTeX comment removal stopped at position " << depart
                                           << " by an exception";
    }
}
