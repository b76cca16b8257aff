#pragma once

// A field that takes part in a form: checked when the form is validated and
// writing its value into its owner's store when the form is saved. Form
// scaffolds find their fields through this interface.
class IFormField {
public:
    virtual ~IFormField() = default;
    // Shows the field's error (if any); true when valid.
    virtual bool validateField() = 0;
    // Hands the value to the owner.
    virtual void saveField() = 0;
};
