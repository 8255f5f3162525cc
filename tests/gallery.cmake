# The gallery program, driven as a person would.
add_shell_test(e2e_gallery e2e/gallery.sh)
