#pragma once

// Selects the constructors used for the process's constant texts: a nbk::ChaineN
// built with it borrows its text, a UniChaine copies it and lends its UTF-8 form at once.
struct TagStatique {
};
