// The program's texts as it installs them at its start, for every test here: the sentences a test
// reads name "1 round" and "1 unit" by English's own plural forms.
#include "ui/language.h"

#include <gtest/gtest.h>

namespace {

class ProgramTexts : public testing::Environment {
public:
    void SetUp() override { InstallTranslations(); }
};

[[maybe_unused]] testing::Environment* const kProgramTexts =
    testing::AddGlobalTestEnvironment(new ProgramTexts);

} // namespace
