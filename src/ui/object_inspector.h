#pragma once

#include <QString>

#include <utility>
#include <vector>

namespace orbelin {

class Context;
class Control;
class FormRegistry;
class KivForm;

/// One object of the live session: a form that is open, or one of its controls.
struct InspectedObject {
    KivForm* form;
    Control* control; ///< null for the form itself
    /// Its object path: the form's name, or the control's path.
    QString path;
};

/// The open forms in their order, each followed by its controls, the inspector itself left out.
std::vector<InspectedObject> liveObjects(const FormRegistry& forms, const KivForm* leaveOut = nullptr);

/// What an object is and how it stands now: its class, path, value, state and stored properties, by name.
std::vector<std::pair<QString, QString>> liveProperties(const InspectedObject& object);

/// Opens the object inspector (Alt+F9): a developer's view of the open forms and their controls with their
/// properties. It only reads; in design mode (`appl.allowpropchange`) its button "Eigenschappen" opens the property
/// editor on the chosen object.
void showObjectInspector(Context& ctx);

} // namespace orbelin
