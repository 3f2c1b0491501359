#include "tools/TAirConBox.h"

TAirConBox::TAirConBox(QWidget* parent) : TTechForm(parent) {}
