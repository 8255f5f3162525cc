# The gallery program, driven as a person would.
add_shell_test(e2e_gallery e2e/gallery.sh)
add_shell_test(e2e_gallery_containers e2e/gallery_containers.sh)
add_shell_test(e2e_gallery_ranges e2e/gallery_ranges.sh)
add_shell_test(e2e_gallery_lists e2e/gallery_lists.sh)
