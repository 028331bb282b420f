#include "app/whatsnewpresenter.h"

void WhatsNewPresenter::presentIfDue()
{
}
