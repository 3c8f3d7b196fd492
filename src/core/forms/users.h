#pragma once

namespace orbelin {

class FormRegistry;

/// `users` and `usrgrp`, the users and their groups, with their look-ups `seruser` and `serusgrp`; and `permis`, the
/// rights of every group on one form.
void registerUserForms(FormRegistry& forms);

} // namespace orbelin
